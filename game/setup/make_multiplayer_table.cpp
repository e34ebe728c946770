/*
 * Turns the table into its two-player form by writing to the objects it is wired to and those it
 * finds by tag. It sets the flat camera, refreshes the figure list, silences camera requests,
 * swaps the computer for touch control on the opponent's rods, and reshapes the touch capsules.
 * Each value is set outright, not toggled, and a wired reference that is null is skipped.
 */
#include "game/setup/make_multiplayer_table.h"

#include "engine/core/scene.h"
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

// Along the rod from its centre: red's volumes toward +z, blue's toward -z.
constexpr float kOpponentVolumeZ = 0.38f;
constexpr float kPlayerVolumeZ = -0.38f;

void Tweak(engine::SceneObject& rod, float distance) {
    // A rod without a capsule is left as it is.
    if (auto* capsule = rod.GetComponent<engine::CapsuleCollider>()) {
        ColliderTweaker::AlterColliderForMultiplayer(*capsule, distance);
    }
}

} // namespace

void MakeMultiplayerTable::PrepareForMultiplayerGame() {
    using View = CameraMovement::CameraView;
    if (button3Dcam) {
        button3Dcam->SetInteractable(false);
    }
    if (cameraMovement) {
        cameraMovement->startPosition = View::ABOVE;
        cameraMovement->StartNewCameraMovementFromWithinCoroutine(View::ABOVE, false);
    }
    // Must precede BlockCertainCameraMovements, which writes to the figures in the list refilled
    // here.
    RebuildFigureList(GetScene(), playerLittleMen_, opponentLittleMen_, littleManScript_);
    BlockCertainCameraMovements();
    opponentRods = GetScene().FindAllWithTag("OpponentRod");
    playerRods = GetScene().FindAllWithTag("PlayerRod");
    for (engine::SceneObject* rod : opponentRods) {
        // AiRod goes off and RodControl on, so the computer and a player do not both drive the
        // rod.
        if (auto* ai = rod->GetComponent<AiRod>()) {
            ai->SetEnabled(false);
        }
        if (auto* control = rod->GetComponent<RodControl>()) {
            control->SetEnabled(true);
        }
        Tweak(*rod, kOpponentVolumeZ);
    }
    for (engine::SceneObject* rod : playerRods) {
        Tweak(*rod, kPlayerVolumeZ);
    }
    if (touchManager) {
        touchManager->isSingleplayer = false;
    }
    SetGoalViews(scoreUpPlaneScript, View::ABOVE_BLUE_SCORE, View::ABOVE_RED_SCORE);
    if (aiUmgreifer) {
        aiUmgreifer->isSingleplayer = false;
        aiUmgreifer->triggersCameraMovement = false;
    }
    if (scoreManager) {
        scoreManager->isSingleplayer = false;
    }
}

void MakeMultiplayerTable::BlockCertainCameraMovements() {
    if (cameraMovementBlocker) {
        // Keeps the 3D switch in step: its label would read "3D", and a later switch would start
        // from flat.
        cameraMovementBlocker->is3D = false;
    }
    for (LittleManScript* figure : littleManScript_) {
        figure->isSingleplayer = false;
        figure->triggersCameraMovement = false;
    }
    SetAreasActive(cameraSwitchAreaScripts, false);
}

} // namespace game
