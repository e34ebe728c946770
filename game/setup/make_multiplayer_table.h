#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "game/camera/camera_movement.h"

namespace game {

class AI_Umgreifer;
class CameraMovementBlocker;
class CameraSwitchAreaScript;
class LittleManScript;
class ScoreManager;
class ScoreUpPlaneScript;
class TouchManager;

// Puts the table into two-player form: both sides answer to touch, nothing reports
// the ball to the computer or the camera, the camera looks straight down, and each
// side's touch volumes lie on its own half of the table.
class MakeMultiplayerTable : public engine::Component {
public:
    CameraMovement* cameraMovement = nullptr;
    ScoreManager* scoreManager = nullptr;
    std::vector<engine::SceneObject*> playerRods;
    std::vector<engine::SceneObject*> opponentRods;
    std::vector<ScoreUpPlaneScript*> scoreUpPlaneScript;
    std::vector<CameraSwitchAreaScript*> cameraSwitchAreaScripts;
    TouchManager* touchManager = nullptr;
    AI_Umgreifer* aiUmgreifer = nullptr;
    CameraMovementBlocker* cameraMovementBlocker = nullptr;
    engine::Button* button3Dcam = nullptr;

    // Called by the menu before the game starts; running it twice equals once.
    void PrepareForMultiplayerGame();

    template <class R> static void Reflect(R& r) {
        r.Field("cameraMovement", &MakeMultiplayerTable::cameraMovement);
        r.Field("scoreManager", &MakeMultiplayerTable::scoreManager);
        r.Field("playerRods", &MakeMultiplayerTable::playerRods);
        r.Field("opponentRods", &MakeMultiplayerTable::opponentRods);
        r.Field("scoreUpPlaneScript", &MakeMultiplayerTable::scoreUpPlaneScript);
        r.Field("cameraSwitchAreaScripts", &MakeMultiplayerTable::cameraSwitchAreaScripts);
        r.Field("touchManager", &MakeMultiplayerTable::touchManager);
        r.Field("aiUmgreifer", &MakeMultiplayerTable::aiUmgreifer);
        r.Field("cameraMovementBlocker", &MakeMultiplayerTable::cameraMovementBlocker);
        r.State("playerLittleMen", &MakeMultiplayerTable::playerLittleMen_);
        r.State("opponentLittleMen", &MakeMultiplayerTable::opponentLittleMen_);
        r.State("littleManScript", &MakeMultiplayerTable::littleManScript_);
        r.Field("button3Dcam", &MakeMultiplayerTable::button3Dcam);
        r.Operation("PrepareForMultiplayerGame", &MakeMultiplayerTable::PrepareForMultiplayerGame);
    }

private:
    void BlockCertainCameraMovements();

    std::vector<engine::SceneObject*> playerLittleMen_;
    std::vector<engine::SceneObject*> opponentLittleMen_;
    std::vector<LittleManScript*> littleManScript_;
};

} // namespace game
