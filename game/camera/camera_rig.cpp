/*
 * Runs the timed glides of the camera rigs: Glide is a coroutine that calls StepCameraToward once
 * a frame, with the velocities kept on the component, until the summed frame time reaches the
 * limit.
 */
#include "game/camera/camera_rig.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/camera/camera_step.h"

namespace game {

const CameraViewTarget CameraRig::kRear{
    {-0.534f, 1.204f, -0.311f}, {44.8f, 65.25f, 10.4f}, 1.25f, 0.25f, 63.0f, 0.25f};
const CameraViewTarget CameraRig::kTop{
    {0.0f, 1.9f, -0.46f}, {67.95f, 0.0f, 0.0f}, 2.5f, 0.32f, 35.5f, 0.32f};
const CameraViewTarget CameraRig::kFront{
    {0.133f, 1.227f, -0.355f}, {55.72f, 20.731f, 0.0f}, 0.4f, 0.4f, 63.0f, 0.4f};
const CameraViewTarget CameraRig::kStraightDown{
    {0.0f, 1.9f, 0.0f}, {90.0f, 0.0f, 0.0f}, 0.4f, 0.4f, 35.5f, 0.4f};

void CameraRig::Initialize() {
    cam_ = GetComponent<engine::Camera>();
    engine::Log::Info(Name() + " Initialization complete");
}

// target is held by reference across frames, so a pose passed in must outlive the glide, as the
// static ones here do.
engine::Sequence CameraRig::Glide(const CameraViewTarget& target, bool isTop, bool* notOnTop) {
    // Tested once, before the loop: raising the flag later doesn't stop a glide that is already
    // running.
    if (isTop && movementToTopViewObstucted) {
        co_return;
    }
    if (notOnTop && !isTop) {
        *notOnTop = true;
    }
    float timer = 0.0f;
    while (true) {
        if (notOnTop && isTop) {
            *notOnTop = false;
        }
        const float deltaTime = GetScene().GetTime().deltaTime;
        StepCameraToward(GetTransform(), cam_, target, vector3Velocity_, floatVelocity_, deltaTime);
        timer += deltaTime;
        co_await engine::NextFrame{};
        if (timer >= kCameraMoveDuration) {
            co_return;
        }
    }
}

} // namespace game
