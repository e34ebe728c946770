/*
 * Reacts to the ball entering a zone: it may start a camera move and, in single player, passes
 * iPretendToBe to each rod found at start. OnStart does the look-ups once; a missing camera or
 * ball body only disables the camera part, while the rods are still told.
 */
#include "game/ai/ai_umgreifer.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/base/hierarchy.h"
#include "game/base/lookup.h"
#include "game/play/ai_rod.h"

namespace game {

void AI_Umgreifer::OnStart() {
    cameraMovement_ = FindComponent<CameraMovement>(GetScene(), "Main Camera");
    if (!cameraMovement_) {
        engine::Log::Error(Name() + " cameraMovement Component not found");
    }
    // The rods of its own table; without one above it, of the scene.
    engine::SceneObject* table = TaggedAbove(Owner(), "FootballTable");
    OppRods_ = table ? ActiveWithTagBelow(*table, "OpponentRod")
                     : GetScene().FindAllWithTag("OpponentRod");
    aiRod_ = ComponentsOf<AiRod>(OppRods_);
    rbBall_ = FindComponent<engine::Rigidbody>(GetScene(), "Ball");
}

void AI_Umgreifer::OnTriggerEntry(engine::Collider& other) {
    if (other.Owner().Name() != "Ball") {
        return;
    }
    // No move is started toward a view that is already current, nor for a ball that is not moving
    // toward +x.
    if (triggersCameraMovement && cameraMovement_ && rbBall_ &&
        cameraMovement_->currentCameraView != targetCameraView && rbBall_->Velocity().x > 0.0f) {
        cameraMovement_->StartSequence(
            cameraMovement_->StopAndStartCameraMovementWithDelay(targetCameraView, 0.0f, false));
    }
    if (isSingleplayer) {
        for (AiRod* rod : aiRod_) {
            if (rod) {
                rod->UpdateBehaviour(iPretendToBe);
            }
        }
    }
}

} // namespace game
