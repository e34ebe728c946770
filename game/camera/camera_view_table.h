#pragma once

#include <glm/vec3.hpp>

#include "game/camera/camera_movement.h"

namespace game {

// Where a view puts the camera and how fast it gets there.
struct CameraViewTarget {
    glm::vec3 position;    // world
    glm::vec3 rotation;    // Euler degrees (x, y, z)
    float turnRate;        // slerp fraction per second
    float positionTime;    // smoothing time of the position, seconds
    float fieldOfView;     // vertical, degrees
    float fieldOfViewTime; // smoothing time of the field of view, seconds
};

// The target of a view, or nullptr for NEVERCHANGE and values that name no view.
const CameraViewTarget* FindCameraViewTarget(CameraMovement::CameraView view);

} // namespace game
