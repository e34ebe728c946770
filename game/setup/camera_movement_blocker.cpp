/*
 * Flips the table between its 3D and flat camera modes. One pass reads the current mode, sets the
 * resting view, the figures' and the AI trigger's requests, the areas and the goal views from it,
 * and stores the new mode last. The per-frame update takes the label from that stored mode.
 */
#include "game/setup/camera_movement_blocker.h"

#include "game/ai/ai_umgreifer.h"
#include "game/play/little_man_script.h"
#include "game/setup/camera_mode_steps.h"

namespace game {

void CameraMovementBlocker::CamMovement3D() {
    using View = CameraMovement::CameraView;
    // Read once, before is3D is flipped: with is3D true, the requests and areas below get false
    // and is3D ends false.
    const bool toFlat = is3D;
    if (cameraMovement) {
        if (toFlat) {
            cameraMovement->startPosition = View::ABOVE;
            cameraMovement->StartNewCameraMovementFromWithinCoroutine(View::ABOVE, false);
        } else {
            cameraMovement->StartNewCameraMovementFromWithinCoroutine(View::TOP, false);
            cameraMovement->startPosition = View::TOP;
        }
    }
    RebuildFigureList(GetScene(), playerLittleMen_, opponentLittleMen_, littleManScript_);
    for (LittleManScript* figure : littleManScript_) {
        figure->triggersCameraMovement = !toFlat;
    }
    SetAreasActive(cameraSwitchAreaScripts, !toFlat);
    if (toFlat) {
        SetGoalViews(scoreUpPlaneScripts, View::ABOVE_BLUE_SCORE, View::ABOVE_RED_SCORE);
    } else {
        SetGoalViews(scoreUpPlaneScripts, View::SCOREBLUE, View::SCORERED);
    }
    if (ai_umgreifer) {
        ai_umgreifer->triggersCameraMovement = !toFlat;
    }
    is3D = !toFlat;
}

void CameraMovementBlocker::OnFrameUpdate() {
    const char* next = is3D ? "Flat" : "3D";
    if (modeLabel && modeLabel->GetText() != next) {
        modeLabel->SetText(next);
    }
}

} // namespace game
