#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/render/camera.h"
#include "game/camera/camera_view_table.h"

namespace game {

// What the two alternative camera rigs share: the camera of their own object, the
// running velocities of its glides, and the glide itself. A glide runs for 6 s of
// summed frame time and stops nothing, so glides started together all pull the camera.
class CameraRig : public engine::Component {
public:
    // Only the scene sets it: while true, a glide to the top pose ends in its first step.
    bool movementToTopViewObstucted = false;

    // Finds the camera of this object and logs " Initialization complete". The glides
    // need it for the field of view: call this before starting one.
    void Initialize();

    // Where the rigs' four moves go.
    static const CameraViewTarget kRear;
    static const CameraViewTarget kTop;
    static const CameraViewTarget kFront;
    static const CameraViewTarget kStraightDown;

protected:
    // The glide into target. A top glide clears *notOnTop every step; any other sets it
    // in its first step. notOnTop may be null.
    engine::Sequence Glide(const CameraViewTarget& target, bool isTop, bool* notOnTop);

    engine::Camera* cam_ = nullptr;
    glm::vec3 vector3Velocity_{0.0f};
    float floatVelocity_ = 1.0f;
};

} // namespace game
