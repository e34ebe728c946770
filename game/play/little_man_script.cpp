/*
 * Reacts when the ball enters a figure's trigger by requesting the figure's camera view and, in
 * single player, passing the figure's name to the opponent rods' AI. Initialize supplies the
 * camera and the rods; without it, touches have no effect.
 */
#include "game/play/little_man_script.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/base/lookup.h"
#include "game/play/ai_rod.h"

namespace game {

void LittleManScript::Initialize(const std::vector<engine::SceneObject*>& oppRods) {
    cameraMovement_ = FindComponent<CameraMovement>(GetScene(), "Main Camera");
    if (!cameraMovement_) {
        engine::Log::Error(Name() + " cameraMovement Component not found");
    }
    OppRods_ = oppRods;
    aiRod_ = ComponentsOf<AiRod>(OppRods_);
}

void LittleManScript::OnTriggerEntry(engine::Collider& other) {
    if (other.Owner().Name() != "Ball") {
        return;
    }
    // Asking only for a different view keeps repeated touches from restarting the camera sequence.
    if (triggersCameraMovement && cameraMovement_ &&
        cameraMovement_->currentCameraView != targetCameraView) {
        cameraMovement_->StartSequence(
            cameraMovement_->StopAndStartCameraMovementWithDelay(targetCameraView, 0.0f, false));
    }
    if (isSingleplayer) {
        for (AiRod* rod : aiRod_) {
            // Entries run parallel to OppRods_, so rods without an AiRod are null here.
            if (rod) {
                rod->UpdateBehaviour(Name());
            }
        }
    }
}

} // namespace game
