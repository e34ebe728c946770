/*
 * Helpers that refresh lists of figures, switch camera areas on or off and give goal planes their
 * camera views. They keep no state of their own and work on what the caller passes in.
 */
#include "game/setup/camera_mode_steps.h"

#include "game/camera/camera_switch_area_script.h"
#include "game/match/score_up_plane_script.h"
#include "game/play/little_man_script.h"

namespace game {

void RebuildFigureList(const engine::Scene& scene, std::vector<engine::SceneObject*>& playerMen,
                       std::vector<engine::SceneObject*>& opponentMen,
                       std::vector<LittleManScript*>& scripts) {
    // Both lists are replaced and scripts is emptied first, so repeated calls leave no stale or
    // doubled entries.
    playerMen = scene.FindAllWithTag("PlayerLittleMan");
    opponentMen = scene.FindAllWithTag("OpponentLittleMan");
    scripts.clear();
    for (const auto* men : {&playerMen, &opponentMen}) {
        for (engine::SceneObject* man : *men) {
            // Figures without the script are skipped, so indices in scripts need not match those
            // in the two lists; player scripts come before opponent ones.
            if (LittleManScript* script = man->GetComponent<LittleManScript>()) {
                scripts.push_back(script);
            }
        }
    }
}

void SetAreasActive(const std::vector<CameraSwitchAreaScript*>& areas, bool active) {
    for (CameraSwitchAreaScript* area : areas) {
        if (area) {
            area->Owner().SetActive(active);
        }
    }
}

void SetGoalViews(const std::vector<ScoreUpPlaneScript*>& planes,
                  CameraMovement::CameraView playerView, CameraMovement::CameraView opponentView) {
    for (ScoreUpPlaneScript* plane : planes) {
        if (!plane) {
            continue;
        }
        // A plane with another value here keeps the view it had.
        if (plane->forWhoDoICountUp == "Player") {
            plane->cameraView = playerView;
        } else if (plane->forWhoDoICountUp == "Opponent") {
            plane->cameraView = opponentView;
        }
    }
}

} // namespace game
