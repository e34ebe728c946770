#pragma once

#include "engine/core/component.h"

namespace game {

class CameraMovement;

// Sits on "CameraRestrictionArea", the trigger area that restricts camera moves.
class CameraRestriction : public engine::Component {
public:
    // Finds the CameraMovement of "Main Camera". False, logged, without it.
    bool Initialize();

    template <class R> static void Reflect(R& r) {
        r.State("cameraMovement", &CameraRestriction::cameraMovement_);
    }

private:
    CameraMovement* cameraMovement_ = nullptr;
};

} // namespace game
