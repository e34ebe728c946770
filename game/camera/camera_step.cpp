#include "game/camera/camera_step.h"

#include "engine/math/rotation.h"
#include "engine/math/slerp.h"
#include "engine/math/smooth_damp.h"

namespace game {

void StepCameraToward(engine::Transform& transform, engine::Camera* camera,
                      const CameraViewTarget& target, glm::vec3& positionVelocity,
                      float& fieldOfViewVelocity, float deltaTime) {
    transform.SetPosition(engine::SmoothDamp(transform.Position(), target.position,
                                             positionVelocity, target.positionTime, deltaTime));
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
