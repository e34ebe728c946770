#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "game/camera/camera_movement.h"

namespace game {

class AI_Umgreifer;
class CameraSwitchAreaScript;
class LittleManScript;
class ScoreUpPlaneScript;

// The 3D camera button's target: switches the table between the 3D camera, which
// follows play, and a flat one that looks straight down and stays there.
class CameraMovementBlocker : public engine::Component {
public:
    CameraMovement* cameraMovement = nullptr;
    std::vector<CameraSwitchAreaScript*> cameraSwitchAreaScripts;
    AI_Umgreifer* ai_umgreifer = nullptr;
    std::vector<ScoreUpPlaneScript*> scoreUpPlaneScripts;
    // True in 3D mode; the game-mode set-ups keep it in step with the table.
    bool is3D = true;
    // The 3D button's label: it names the mode a tap switches to. May be absent.
    engine::Text* modeLabel = nullptr;

    // Flat when in 3D, 3D when flat: the camera's resting view, the figures' and the AI
    // trigger's camera requests, the switch areas and the goal views follow.
    void CamMovement3D();

    template <class R> static void Reflect(R& r) {
        r.Field("cameraMovement", &CameraMovementBlocker::cameraMovement);
        r.Field("cameraSwitchAreaScripts", &CameraMovementBlocker::cameraSwitchAreaScripts);
        r.Field("ai_umgreifer", &CameraMovementBlocker::ai_umgreifer);
        r.State("playerLittleMen", &CameraMovementBlocker::playerLittleMen_);
        r.State("opponentLittleMen", &CameraMovementBlocker::opponentLittleMen_);
        r.Field("scoreUpPlaneScripts", &CameraMovementBlocker::scoreUpPlaneScripts);
        r.State("littleManScript", &CameraMovementBlocker::littleManScript_);
        r.Field("is3D", &CameraMovementBlocker::is3D);
        r.Field("modeLabel", &CameraMovementBlocker::modeLabel);
        r.Operation("CamMovement3D", &CameraMovementBlocker::CamMovement3D);
    }

private:
    // Whoever changed the mode (this switch or a game-mode set-up), the label follows.
    void OnFrameUpdate() override;

    std::vector<engine::SceneObject*> playerLittleMen_;
    std::vector<engine::SceneObject*> opponentLittleMen_;
    std::vector<LittleManScript*> littleManScript_;
};

} // namespace game
