/*
 * Chooses between two start sequences by a flag that the first completed press sets, and runs the
 * chosen one on the score manager.
 */
#include "game/match/start_fade_chooser.h"

#include "engine/core/scene.h"
#include "game/base/lookup.h"
#include "game/match/score_manager.h"
#include "game/presentation/background_fader.h"

namespace game {

void StartFadeChooser::StartGame() {
    if (!scoreManager) {
        ReportMissing(*this, "ScoreManager");
        return;
    }
    if (startHappened_) {
        scoreManager->StartSequence(scoreManager->StartNewGaammme(0));
        return;
    }
    // The fader is optional; without it the first start still runs.
    if (backgroundFader) {
        backgroundFader->FadeOut();
    }
    scoreManager->StartSequence(scoreManager->StartNewGaammmeForTheFirstTime());
    startHappened_ = true;
}

} // namespace game
