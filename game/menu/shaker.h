#pragma once

#include <vector>

#include "engine/core/component.h"

namespace game {

// Shaking the device during a match opens the in-match menu: the background darkens,
// the submenu's buttons show, and every rod freezes. From there the player resumes or
// goes back to the start menu.
class Shaker : public engine::Component {
public:
    // While true, a shake opens no in-match menu; true at program start, false while a
    // match runs (set by game start and match end).
    static bool isSubmenuAppearenceBlocked;

    // Compared with the squared length of the acceleration, g²; the scene sets it.
    float shakeThreshold = 0.0f;
    std::vector<engine::SceneObject*> submenuButtons;
    // The start menu's level buttons, index 0 = first level.
    std::vector<engine::SceneObject*> loadLevelButtons;
    engine::SceneObject* singleplayerButton = nullptr;
    engine::SceneObject* multiplayerButton = nullptr;
    // Replaced at start-up by every object tagged "OpponentRod".
    std::vector<engine::SceneObject*> opponentRods;

    void ActivateSubmenuButtons();
    // Closes the submenu and lets the rods move again; the background stays dark.
    void DeactivateSubmenuButtons();
    // Leaves the match for the start menu: no countdown, idle ball, frozen rods, the
    // game-mode buttons and the unlocked level buttons shown.
    void GoBackToStartMenu();

    bool IsSubmenuActive() const { return isSubmenuActive_; }

    template <class R> static void Reflect(R& r) {
        r.Field("shakeThreshold", &Shaker::shakeThreshold);
        r.Field("submenuButtons", &Shaker::submenuButtons);
        r.Field("loadLevelButtons", &Shaker::loadLevelButtons);
        r.Field("singleplayerButton", &Shaker::singleplayerButton);
        r.Field("multiplayerButton", &Shaker::multiplayerButton);
        r.Field("opponentRods", &Shaker::opponentRods);
        r.State("isSubmenuActive", &Shaker::isSubmenuActive_);
        r.Operation("ActivateSubmenuButtons", &Shaker::ActivateSubmenuButtons);
        r.Operation("DeactivateSubmenuButtons", &Shaker::DeactivateSubmenuButtons);
        r.Operation("GoBackToStartMenu", &Shaker::GoBackToStartMenu);
    }

private:
    void OnStart() override;
    void OnFrameUpdate() override;
    void ShowUnlockedLevelButtons();

    bool isSubmenuActive_ = false;
};

} // namespace game
