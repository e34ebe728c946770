#pragma once

#include "engine/core/component.h"

namespace game {

class CameraMovement;

// Sits on the table root; slides the camera under a finger held at the screen's top edge.
class TabletopScript : public engine::Component {
public:
    // Finds the CameraMovement of "Main Camera". False, logged, without it.
    bool Initialize();

    template <class R> static void Reflect(R& r) {
        r.State("cameraMovement", &TabletopScript::cameraMovement_);
    }

private:
    CameraMovement* cameraMovement_ = nullptr;
};

} // namespace game
