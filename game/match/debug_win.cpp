/*
 * Each frame two keys are read: one brings the running match to its winning goal, the other leaves
 * for the menu.
 */
#include "game/match/debug_win.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/base/lookup.h"
#include "game/match/shaker.h"

namespace game {

void debugWin::OnStart() {
    if (!scoreManager) {
        ReportMissing(*this, "scoreManager");
        return;
    }
    if (!isDebugCheatingActive) {
        SetEnabled(false);
    }
}

void debugWin::LogScore() const {
    engine::Log::Info("scorePlayer=" + std::to_string(scoreManager->scorePlayer));
}

void debugWin::OnFrameUpdate() {
    // OnStart leaves the component enabled when scoreManager is missing, so it is tested here
    // again.
    if (!scoreManager) {
        return;
    }
    const engine::InputFrame& input = GetScene().Input();
    // Only a match in play can be won: not one paused, starting or already over.
    const bool matchRuns = !Shaker::isSubmenuAppearenceBlocked && !GetScene().Paused();
    if (matchRuns && input.KeyPressed("w")) {
        LogScore();
        // The score is put one short of the cube count and the last goal goes through
        // ScoreUpPlayer. With five cubes it is set to 4 first.
        scoreManager->scorePlayer = scoreManager->BlueScoreCubeCount() - 1;
        LogScore();
        scoreManager->ScoreUpPlayer();
        LogScore();
    }
    // Outside the matchRuns test, so this key also works while paused.
    if (input.KeyPressed("i")) {
        if (Shaker* shaker = scoreManager->GetComponentInChildren<Shaker>()) {
            shaker->GoBackToStartMenu();
        } else {
            scoreManager->StopLevelStartMainMenu();
        }
    }
}

} // namespace game
