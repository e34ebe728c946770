/*
 * Turns the table into its single-player form, the counterpart of the two-player set-up: it writes
 * the opposite flags, so it also works on a table that was in two-player form. The camera and
 * figures come first, then control of the rods, the shared mode flags and goal views, and finally
 * the touch capsules. Null references are skipped.
 */
#include "game/setup/make_singleplayer_table.h"

#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/ai/ai_umgreifer.h"
#include "game/control/touch_manager.h"
#include "game/match/score_manager.h"
#include "game/play/ai_rod.h"
#include "game/play/little_man_script.h"
#include "game/play/rod_control.h"
#include "game/setup/camera_mode_steps.h"
#include "game/setup/camera_movement_blocker.h"
#include "game/setup/collider_tweaker.h"

namespace game {

namespace {

// The 3D button's label, readable on the button again.
constexpr engine::Color kLabelColor{1.0f, 1.0f, 1.0f, 1.0f};

} // namespace

void MakeSingleplayerTable::PrepareForSingleplayerGame() {
    using View = CameraMovement::CameraView;
    if (button3Dcam) {
        button3Dcam->SetInteractable(true);
        // The label is searched for below the button's own object; a button without one is still
        // made usable.
        if (auto* label = button3Dcam->Owner().GetComponentInChildren<engine::Text>()) {
            label->SetColor(kLabelColor);
        }
    }
    if (cameraMovement) {
        cameraMovement->startPosition = View::TOP;
        cameraMovement->StartNewCameraMovementFromWithinCoroutine(View::TOP, false);
    }
    // Must run before EnableCertainCameraMovements, which walks the list refilled here.
    RebuildFigureList(GetScene(), playerLittleMen_, opponentLittleMen_, littleManScript_);
    EnableCertainCameraMovements();
    opponentRods = GetScene().FindAllWithTag("OpponentRod");
    for (engine::SceneObject* rod : opponentRods) {
        // The AI takes the opponent's rods and RodControl is switched off, the reverse of the
        // two-player set-up.
        if (auto* ai = rod->GetComponent<AiRod>()) {
            ai->SetEnabled(true);
        }
        if (auto* control = rod->GetComponent<RodControl>()) {
            control->SetEnabled(false);
        }
    }
    if (touchManager) {
        touchManager->isSingleplayer = true;
    }
    SetGoalViews(scoreUpPlaneScript, View::SCOREBLUE, View::SCORERED);
    if (aiUmgreifer) {
        aiUmgreifer->isSingleplayer = true;
        aiUmgreifer->triggersCameraMovement = true;
    }
    if (scoreManager) {
        scoreManager->isSingleplayer = true;
    }
    playerRods = GetScene().FindAllWithTag("PlayerRod");
    opponentRods = GetScene().FindAllWithTag("OpponentRod");
    // Pointers to both lists let one loop treat the two sides alike without copying the vectors.
    // Each capsule returns to centre z 0, whatever offset it had.
    for (const auto* rods : {&playerRods, &opponentRods}) {
        for (engine::SceneObject* rod : *rods) {
            if (auto* capsule = rod->GetComponent<engine::CapsuleCollider>()) {
                ColliderTweaker::AlterColliderForSingleplayer(*capsule);
            }
        }
    }
}

void MakeSingleplayerTable::EnableCertainCameraMovements() {
    if (cameraMovementBlocker) {
        cameraMovementBlocker->is3D = true;
    }
    for (LittleManScript* figure : littleManScript_) {
        figure->isSingleplayer = true;
        figure->triggersCameraMovement = true;
    }
    SetAreasActive(cameraSwitchAreaScripts, true);
}

} // namespace game
