#pragma once

#include <glm/vec3.hpp>

#include "engine/core/transform.h"
#include "engine/input/input_frame.h"
#include "engine/render/camera.h"
#include "game/camera/camera_view_table.h"

namespace game {

// Seconds of summed frame time a camera glide lasts.
constexpr float kCameraMoveDuration = 6.0f;

// Whether a touch at this height lies in the band along the screen's top edge (its top
// tenth), where a finger slides the camera sideways.
bool InSlideBand(float touchY, const engine::InputFrame& input);

// One frame of a sideways slide started with the first touch at startX: while that touch
// stays in the band, puts the camera's x at 0.002 units per pixel the finger moved left.
// False, with the camera left alone, once the touch is gone or out of the band.
bool SlideStep(engine::Transform& transform, const engine::InputFrame& input, float startX);

// One frame of a glide toward target: smooth-damp of the position, a slerp of the
// rotation by turn rate x deltaTime, smooth-damp of the field of view (when there is a
// camera), all with unlimited speed and the caller's running velocities.
void StepCameraToward(engine::Transform& transform, engine::Camera* camera,
                      const CameraViewTarget& target, glm::vec3& positionVelocity,
                      float& fieldOfViewVelocity, float deltaTime);

} // namespace game
