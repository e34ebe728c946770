#pragma once

#include <glm/vec3.hpp>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/camera/camera_view_table.h"

namespace game {

// One frame of a glide toward target: smooth-damp of the position, a slerp of the
// rotation by turn rate x deltaTime, smooth-damp of the field of view (when there is a
// camera), all with unlimited speed and the caller's running velocities.
void StepCameraToward(engine::Transform& transform, engine::Camera* camera,
                      const CameraViewTarget& target, glm::vec3& positionVelocity,
                      float& fieldOfViewVelocity, float deltaTime);

} // namespace game
