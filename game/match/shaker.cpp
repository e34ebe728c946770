/*
 * Compares the device's acceleration with a threshold every frame and opens the in-match menu when
 * a shake is hard enough. Opening and closing are mirror images: each sets the active flag, the
 * scene's pause, the touch switch in TouchManager and a flag on every AI rod. Resume and
 * GoBackToStartMenu both close through DeactivateSubmenuButtons, then set the rest for their own
 * destination.
 */
#include "game/match/shaker.h"

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/base/lookup.h"
#include "game/control/touch_manager.h"
#include "game/match/countdown.h"
#include "game/match/score_manager.h"
#include "game/play/ai_rod.h"
#include "game/play/ball_script.h"
#include "game/presentation/new_image_fader.h"

namespace game {

bool Shaker::isSubmenuAppearenceBlocked = true;

namespace {

void SetActive(engine::SceneObject* object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// Null entries and objects without an AiRod are passed over, so the list may hold either.
template <class F> void ForEachAiRod(const std::vector<engine::SceneObject*>& rods, F&& apply) {
    for (engine::SceneObject* rod : rods) {
        if (AiRod* ai = rod ? rod->GetComponent<AiRod>() : nullptr) {
            apply(*ai);
        }
    }
}

} // namespace

void Shaker::OnStart() {
    opponentRods = GetScene().FindAllWithTag("OpponentRod");
}

void Shaker::OnFrameUpdate() {
    // Esc is read while the scene is paused, which works because this component runs during a
    // pause. Returning here keeps a shake in the same frame from reopening the menu.
    if (isSubmenuActive_ && GetScene().Input().KeyPressed("escape")) {
        Resume();
        return;
    }
    if (isSubmenuAppearenceBlocked || isSubmenuActive_) {
        return;
    }
    const glm::vec3 a = GetScene().Input().acceleration;
    // Both sides are squares, so no root is needed: with a threshold of 4, an acceleration of (0,
    // 2.1, 0) gives 4.41 and opens the menu, while 1.9 gives 3.61 and does not.
    if (glm::dot(a, a) > shakeThreshold) {
        ActivateSubmenuButtons();
    }
}

// The Menu and 3D buttons belong to the running match, not over its menu.
void Shaker::ShowInGameMenuButton(bool shown) {
    if (engine::SceneObject* button = GetScene().FindByPath(Owner().Path() + "/ToSubmenu")) {
        button->SetActive(shown);
    }
}

void Shaker::ActivateSubmenuButtons() {
    isSubmenuActive_ = true;
    GetScene().SetPaused(true);
    ShowInGameMenuButton(false);
    newImageFader::FadeIn();
    TouchManager::areRodsTouchable = false;
    for (engine::SceneObject* object : submenuButtons) {
        SetActive(object, true);
    }
    ForEachAiRod(opponentRods, [](AiRod& rod) { rod.isSubmenuActive = true; });
}

void Shaker::DeactivateSubmenuButtons() {
    isSubmenuActive_ = false;
    GetScene().SetPaused(false);
    TouchManager::areRodsTouchable = true;
    for (engine::SceneObject* object : submenuButtons) {
        SetActive(object, false);
    }
    ForEachAiRod(opponentRods, [](AiRod& rod) { rod.isSubmenuActive = false; });
}

void Shaker::Resume() {
    // Without this check, a call with no menu open would unpause the scene and make the rods
    // touchable, even on the start menu.
    if (!isSubmenuActive_) {
        return;
    }
    DeactivateSubmenuButtons();
    newImageFader::FadeOut();
    ShowInGameMenuButton(true);
}

void Shaker::GoBackToStartMenu() {
    Countdown::BlockCountdown();
    isSubmenuAppearenceBlocked = true;
    DeactivateSubmenuButtons();
    if (BallScript* ball = FindComponent<BallScript>(GetScene(), "Ball")) {
        ball->MakeBallIdle();
    } else {
        engine::Log::Warning("No Object named 'Ball' with a BallScript found");
    }
    // Must follow DeactivateSubmenuButtons, which has just made the rods touchable again.
    TouchManager::areRodsTouchable = false;
    ForEachAiRod(opponentRods, [](AiRod& rod) {
        rod.myDefenseBehaviour = AiRod::DefenseBehaviour::None;
        rod.isSubmenuActive = false;
        rod.isMainmenuActive = true;
    });
    ScoreManager* manager = FindComponentWithTag<ScoreManager>(GetScene(), "FootballTable");
    StartMenu* startMenu = manager ? manager->startMenu : nullptr;
    if (manager) {
        manager->LeaveMatch();
    }
    if (startMenu) {
        startMenu->Prepare();
    }
    SetActive(singleplayerButton, true);
    SetActive(multiplayerButton, true);
    ShowUnlockedLevelButtons();
    ShowInGameMenuButton(false);
    if (startMenu) {
        // Comes last, once the level buttons to show have been activated.
        startMenu->CentreLevelRow();
    }
}

void Shaker::ShowUnlockedLevelButtons() {
    int shown = 0;
    // One beaten level activates the buttons at index 0 and 1; a count outside 0 to 3 activates
    // none. Buttons are only switched on here, never off, and a shorter list ends the loop early.
    switch (ScoreManager::numberOfBeatedLevels) {
    case 0:
        shown = 1;
        break;
    case 1:
        shown = 2;
        break;
    case 2:
    case 3:
        shown = 3;
        break;
    default:
        shown = 0;
        break;
    }
    for (int i = 0; i < shown && i < static_cast<int>(loadLevelButtons.size()); ++i) {
        SetActive(loadLevelButtons[i], true);
    }
}

} // namespace game
