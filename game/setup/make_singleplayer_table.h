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

// Puts the table into single-player form: the computer plays red, figures and zones
// report the ball to it and to the 3D camera, and every rod has one long touch volume.
class MakeSingleplayerTable : public engine::Component {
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
    void PrepareForSingleplayerGame();

    template <class R> static void Reflect(R& r) {
        r.Field("cameraMovement", &MakeSingleplayerTable::cameraMovement);
        r.Field("scoreManager", &MakeSingleplayerTable::scoreManager);
        r.Field("playerRods", &MakeSingleplayerTable::playerRods);
        r.Field("opponentRods", &MakeSingleplayerTable::opponentRods);
        r.Field("scoreUpPlaneScript", &MakeSingleplayerTable::scoreUpPlaneScript);
        r.Field("cameraSwitchAreaScripts", &MakeSingleplayerTable::cameraSwitchAreaScripts);
        r.Field("touchManager", &MakeSingleplayerTable::touchManager);
        r.Field("aiUmgreifer", &MakeSingleplayerTable::aiUmgreifer);
        r.Field("cameraMovementBlocker", &MakeSingleplayerTable::cameraMovementBlocker);
        r.State("playerLittleMen", &MakeSingleplayerTable::playerLittleMen_);
        r.State("opponentLittleMen", &MakeSingleplayerTable::opponentLittleMen_);
        r.State("littleManScript", &MakeSingleplayerTable::littleManScript_);
        r.Field("button3Dcam", &MakeSingleplayerTable::button3Dcam);
        r.Operation("PrepareForSingleplayerGame",
                    &MakeSingleplayerTable::PrepareForSingleplayerGame);
    }

private:
    void EnableCertainCameraMovements();

    std::vector<engine::SceneObject*> playerLittleMen_;
    std::vector<engine::SceneObject*> opponentLittleMen_;
    std::vector<LittleManScript*> littleManScript_;
};

} // namespace game
