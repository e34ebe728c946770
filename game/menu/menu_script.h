#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "game/camera/camera_movement.h"
#include "game/menu/roller_ui_ball.h"
#include "game/presentation/new_image_fader.h"

namespace game {

// Sits above the main menu's buttons. While the start menu is on screen, a shake brings
// every listed button back to where the scene put it, unless some button is still
// playing its leave animation; it also darkens the background, moves the camera to TOP
// and sets the ball picture rolling.
class MenuScript : public engine::Component {
public:
    static constexpr bool kRunsWhilePaused = true;

    // The buttons a shake brings back; each carries a ButtonScript.
    std::vector<engine::Button*> button;
    // Made interactable by a shake.
    engine::Button* buttonBall = nullptr;
    newImageFader* _newimageFader = nullptr;
    CameraMovement* camMovement = nullptr;
    RollerUiBall* rollerUiBall = nullptr;
    // Compared with the squared length of the acceleration, g²: 5 is about 2.24 g.
    float accThreshold = 5.0f;
    float fadeInTime = 0.2f; // seconds each returning button's colours take to fade
    // True while a button animation runs; written by the buttons' ButtonScripts.
    bool blockNewAction = false;

    template <class R> static void Reflect(R& r) {
        r.Field("button", &MenuScript::button);
        r.Field("buttonBall", &MenuScript::buttonBall);
        r.Field("_newimageFader", &MenuScript::_newimageFader);
        r.Field("camMovement", &MenuScript::camMovement);
        r.Field("rollerUiBall", &MenuScript::rollerUiBall);
        r.Field("accThreshold", &MenuScript::accThreshold);
        r.Field("fadeInTime", &MenuScript::fadeInTime);
        r.Field("blockNewAction", &MenuScript::blockNewAction);
    }

private:
    void OnFrameUpdate() override;
    void BringMenuBack();
    bool MenuShown() const;
};

} // namespace game
