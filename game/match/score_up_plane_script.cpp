/*
 * Turns the ball entering a goal's trigger into a goal: the plane switches itself off, tells the
 * ball and the computer rods, and passes the score to ScoreManager, which arms the plane again for
 * the next ball. Initialize has to complete first; until then entries are ignored.
 */
#include "game/match/score_up_plane_script.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/mesh_collider.h"
#include "game/base/lookup.h"
#include "game/match/score_manager.h"
#include "game/play/ai_rod.h"
#include "game/play/ball_script.h"

namespace game {

bool ScoreUpPlaneScript::Initialize() {
    const engine::Scene& scene = GetScene();
    if (!(meshCollider_ = GetComponent<engine::MeshCollider>())) {
        return ReportMissing(*this, "MeshCollider");
    }
    // Not checked like the others: without a score manager the plane still reacts, and
    // OnTriggerEntry tests the pointer before scoring.
    scoreManager_ = FindComponentWithTag<ScoreManager>(scene, "FootballTable");
    if (!(ballScript_ = FindComponentWithTag<BallScript>(scene, "Ball"))) {
        return ReportMissing(*this, "BallScript of the ball");
    }
    if (!(cameraMovement_ = FindComponent<CameraMovement>(scene, "Main Camera"))) {
        return ReportMissing(*this, "CameraMovement of \"Main Camera\"");
    }
    if (!(audioSourceBallRolling_ =
              FindComponent<engine::AudioSource>(scene, "AudioSourceBallRolling"))) {
        return ReportMissing(*this, "AudioSource of \"AudioSourceBallRolling\"");
    }
    OppRods_ = scene.FindAllWithTag("OpponentRod");
    aiRod_ = ComponentsOf<AiRod>(OppRods_);
    return true;
}

void ScoreUpPlaneScript::OnTriggerEntry(engine::Collider& other) {
    // Initialize stops at the first missing part, so the last one tells it completed.
    if (other.Owner().Tag() != "Ball" || !audioSourceBallRolling_) {
        return;
    }
    // Disabled before anything else, so one ball counts once however it moves in the goal.
    meshCollider_->SetEnabled(false);
    ballScript_->LieInGoal();
    // Every computer rod hears of the goal, whoever scored: each filters for itself.
    for (AiRod* rod : aiRod_) {
        if (rod) {
            rod->UpdateBehaviour(Name());
        }
    }
    // Any other text credits nobody: the plane is still disarmed and the rods told, but score,
    // camera and lastScorer stay untouched.
    const bool forPlayer = forWhoDoICountUp == "Player";
    const bool forOpponent = forWhoDoICountUp == "Opponent";
    if (forPlayer || forOpponent) {
        if (scoreManager_) {
            if (forPlayer) {
                scoreManager_->ScoreUpPlayer();
            } else {
                scoreManager_->ScoreUpOpponent();
            }
        }
        // With autoThrowIn set the goal still counts, but the camera stays and lastScorer keeps
        // its earlier value.
        if (!ballScript_->autoThrowIn) {
            cameraMovement_->StartSequence(cameraMovement_->StopAndStartCameraMovementWithDelay(
                cameraView, delayBeforeCameraMovement, moveToTopViewAfterwards));
            ballScript_->lastScorer =
                forPlayer ? BallScript::Scorer::PLAYER_BLUE : BallScript::Scorer::PLAYER_RED;
        }
    }
    if (switchRollSoundOffOnInpact) {
        audioSourceBallRolling_->Stop();
    }
}

} // namespace game
