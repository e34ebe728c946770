#include "game/camera/camera_switch_area_script.h"

#include "engine/physics/collider.h"

namespace game {

void CameraSwitchAreaScript::OnTriggerEntry(engine::Collider& other) {
    if (other.Owner().Name() != "Ball" || !camMovement) {
        return;
    }
    // Without the ball's body the direction is unknown, so a directed area stays quiet.
    if (directionIsImportant && !(rbBall && rbBall->Velocity().x < 0.0f)) {
        return;
    }
    camMovement->StartSequence(
        camMovement->StopAndStartCameraMovementWithDelay(camView, 0.0f, false));
}

} // namespace game
