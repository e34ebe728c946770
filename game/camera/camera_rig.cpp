/*
 * Moves the camera between fixed poses. Each public move builds a Glide sequence for one pose, and
 * Glide takes one StepCameraToward per frame until its summed time runs out. Initialize has to
 * come first for the field of view to follow.
 */
#include "game/camera/camera_rig.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/camera/camera_step.h"

namespace game {

namespace {

// Glide keeps its target by reference across frames, so the poses must outlive each sequence;
// constants at namespace scope do.
const CameraViewTarget kRear{
    {-0.534f, 1.204f, -0.311f}, {44.8f, 65.25f, 10.4f}, 1.25f, 0.25f, 63.0f, 0.25f};
const CameraViewTarget kTop{{0.0f, 1.9f, -0.46f}, {67.95f, 0.0f, 0.0f}, 2.5f, 0.32f, 35.5f, 0.32f};
const CameraViewTarget kFront{
    {0.133f, 1.227f, -0.355f}, {55.72f, 20.731f, 0.0f}, 0.4f, 0.4f, 63.0f, 0.4f};
const CameraViewTarget kStraightDown{
    {0.0f, 1.9f, 0.0f}, {90.0f, 0.0f, 0.0f}, 0.4f, 0.4f, 35.5f, 0.4f};

} // namespace

void CameraRig::Initialize() {
    cam_ = GetComponent<engine::Camera>();
    engine::Log::Info(Name() + " Initialization complete");
}

engine::Sequence CameraRig::MoveToRear() {
    return Glide(kRear, false);
}

engine::Sequence CameraRig::MoveToTop() {
    return Glide(kTop, true);
}

engine::Sequence CameraRig::MoveToFront() {
    return Glide(kFront, false);
}

engine::Sequence CameraRig::MoveStraightDown() {
    return Glide(kStraightDown, false);
}

engine::Sequence CameraRig::Glide(const CameraViewTarget& target, bool isTop) {
    if (isTop && movementToTopViewObstucted) {
        co_return;
    }
    if (!isTop) {
        OnTopChanged(false);
    }
    float timer = 0.0f;
    while (true) {
        // Repeated in each step, so a top glide wins back the state if another glide started
        // meanwhile reported false.
        if (isTop) {
            OnTopChanged(true);
        }
        const float deltaTime = GetScene().GetTime().deltaTime;
        // The velocities are members: a new glide takes over the speed of the last one, and glides
        // running together share them.
        StepCameraToward(GetTransform(), cam_, target, vector3Velocity_, floatVelocity_, deltaTime);
        timer += deltaTime;
        co_await engine::NextFrame{};
        // Checked after the wait, so a glide takes at least one step. With frames of 0.5 s, the
        // twelfth step brings the timer to 6.0 and the next resume ends it.
        if (timer >= kCameraMoveDuration) {
            co_return;
        }
    }
}

void CameraRig::LogViewName(std::string_view name) const {
    engine::Log::Info(Name() + " cameraView = " + std::string(name));
}

} // namespace game
