#pragma once

#include <vector>

#include "engine/core/scene.h"
#include "game/camera/camera_movement.h"

namespace game {

class CameraSwitchAreaScript;
class LittleManScript;
class ScoreUpPlaneScript;

// Steps that the 3D camera switch and both game-mode set-ups share.

// Refills the figure lists from the tags "PlayerLittleMan" and "OpponentLittleMan" and
// lists their LittleManScripts, the player's first; a figure without one is skipped.
void RebuildFigureList(const engine::Scene& scene, std::vector<engine::SceneObject*>& playerMen,
                       std::vector<engine::SceneObject*>& opponentMen,
                       std::vector<LittleManScript*>& scripts);

// Activates or deactivates the object of every area; empty entries are skipped.
void SetAreasActive(const std::vector<CameraSwitchAreaScript*>& areas, bool active);

// "Player" planes get playerView, "Opponent" planes opponentView; others keep theirs.
void SetGoalViews(const std::vector<ScoreUpPlaneScript*>& planes,
                  CameraMovement::CameraView playerView, CameraMovement::CameraView opponentView);

} // namespace game
