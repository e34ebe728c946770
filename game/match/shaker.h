#pragma once

#include <vector>

#include "engine/core/component.h"

namespace game {

// Shaking the device during a match opens the in-match menu: the background darkens,
// the submenu's buttons show, and the match pauses (ball, rods, camera, its timers).
// From there the player resumes or goes back to the start menu.
class Shaker : public engine::Component {
public:
    static constexpr bool kRunsWhilePaused = true;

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

    // Opens the in-match menu and pauses the match from the next frame on: the one call
    // for anything that must stop play (a shake, the Menu button, a hidden page).
    void ActivateSubmenuButtons();
    // Closes the submenu and lets the match go on; the background stays dark.
    void DeactivateSubmenuButtons();
    // Back to the same match: the submenu closes, the table lightens and the Menu
    // button returns. Esc does it too, as desktop players expect.
    void Resume();
    // Leaves the match for the start menu: no countdown, idle ball, frozen rods, and
    // the start menu whole (ScoreManager::StopLevelStartMainMenu).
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
        r.Operation("Resume", &Shaker::Resume);
        r.Operation("GoBackToStartMenu", &Shaker::GoBackToStartMenu);
    }

private:
    void OnStart() override;
    void OnFrameUpdate() override;
    void ShowUnlockedLevelButtons();
    void ShowInGameMenuButton(bool shown);

    bool isSubmenuActive_ = false;
};

} // namespace game
