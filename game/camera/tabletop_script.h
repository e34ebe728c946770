#pragma once

#include "engine/core/component.h"

namespace game {

class CameraMovement;

// Sits on the table root; a finger that comes down in the top tenth of the screen, away
// from its central strip, slides the camera sideways. The slide is this component's own
// sequence, so camera requests never cancel it; it ends itself when the finger goes.
class TabletopScript : public engine::Component {
public:
    // Finds the CameraMovement of "Main Camera". False, logged, without it.
    bool Initialize();

    template <class R> static void Reflect(R& r) {
        r.State("cameraMovement", &TabletopScript::cameraMovement_);
        r.State("coRouStopped", &TabletopScript::coRouStopped_);
    }

private:
    void OnFrameUpdate() override;
    void MarkStopped();

    CameraMovement* cameraMovement_ = nullptr;
    bool coRouStopped_ = true;
};

} // namespace game
