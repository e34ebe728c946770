#pragma once

#include "engine/core/component.h"

namespace game {

class CameraMovement;

// Sits on "CameraRestrictionArea": while the ball is inside, the top view counts as
// obstructed (the camera's movementToTopViewObstucted).
class CameraRestriction : public engine::Component {
public:
    // Finds the CameraMovement of "Main Camera". False, logged, without it.
    bool Initialize();

    template <class R> static void Reflect(R& r) {
        r.State("cameraMovement", &CameraRestriction::cameraMovement_);
    }

private:
    void OnTriggerEntry(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Mark(const engine::Collider& other, bool inside);

    CameraMovement* cameraMovement_ = nullptr;
};

} // namespace game
