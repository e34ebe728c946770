/*
 * Computes single frames of camera motion and keeps no state: the caller passes in the slide's
 * start point or the glide's velocities again each frame. The velocities are updated in place, so
 * a glide must hand over the same variables every time.
 */
#include "game/camera/camera_step.h"

#include "engine/math/rotation.h"
#include "engine/math/slerp.h"
#include "engine/math/smooth_damp.h"

namespace game {

namespace {

constexpr float kSlideScale = 0.002f; // world units per screen pixel

} // namespace

// On a screen 1000 pixels high the limit is 900: 901 is inside, 900 is not.
bool InSlideBand(float touchY, const engine::InputFrame& input) {
    const float height = input.screenSize.y;
    return touchY > height - height / 10.0f;
}

bool SlideStep(engine::Transform& transform, const engine::InputFrame& input, float startX) {
    if (input.touches.empty() || !InSlideBand(input.touches[0].position.y, input)) {
        return false;
    }
    glm::vec3 position = transform.Position();
    // Worked out from the start point, not added up, so x can't drift: a finger going from 500 to
    // 400 gives 100 * 0.002 = 0.2.
    position.x = (startX - input.touches[0].position.x) * kSlideScale;
    transform.SetPosition(position);
    return true;
}

void StepCameraToward(engine::Transform& transform, engine::Camera* camera,
                      const CameraViewTarget& target, glm::vec3& positionVelocity,
                      float& fieldOfViewVelocity, float deltaTime) {
    transform.SetPosition(engine::SmoothDamp(transform.Position(), target.position,
                                             positionVelocity, target.positionTime, deltaTime));
    // Turn rate 2.5 at 0.02 s covers 0.05 of the angle still left, so the turn slows down near the
    // target.
    transform.SetRotation(engine::Slerp(transform.Rotation(),
                                        engine::EulerToRotation(target.rotation),
                                        target.turnRate * deltaTime));
    if (camera) {
        camera->SetFieldOfView(engine::SmoothDamp(camera->FieldOfView(), target.fieldOfView,
                                                  fieldOfViewVelocity, target.fieldOfViewTime,
                                                  deltaTime));
    }
}

} // namespace game
