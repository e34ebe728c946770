/*
 * Polls two keys on each frame and drives the score manager directly; without one, start-up
 * reports it missing and the keys do nothing.
 */
#include "game/presentation/debug_win.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/core/lookup.h"

namespace game {

void debugWin::OnStart() {
    if (!scoreManager) {
        ReportMissing(*this, "scoreManager");
        return;
    }
    if (!isDebugCheatingActive) {
        scoreManager->SetEnabled(false);
    }
}

// Dereferences scoreManager unchecked, so callers must have tested it first.
void debugWin::LogScore() const {
    engine::Log::Info("scorePlayer=" + std::to_string(scoreManager->scorePlayer));
}

void debugWin::OnFrameUpdate() {
    if (!scoreManager) {
        return;
    }
    const engine::InputFrame& input = GetScene().Input();
    if (input.KeyPressed("w")) {
        LogScore();
        // The score is placed one short so that the ordinary scoring call adds the final goal:
        // with 5 cubes it becomes 4 first.
        scoreManager->scorePlayer = scoreManager->BlueScoreCubeCount() - 1;
        LogScore();
        scoreManager->ScoreUpPlayer();
        LogScore();
    }
    if (input.KeyPressed("i")) {
        scoreManager->StopLevelStartMainMenu();
    }
}

} // namespace game
