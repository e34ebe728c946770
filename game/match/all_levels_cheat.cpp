/*
 * The button's click handler only notes a tap and restarts the clock; the frame update does the
 * counting. It adds up the time since the last tap, drops the run once that reaches kQuickTap, and
 * calls Cheat at the tenth tap.
 */
#include "game/match/all_levels_cheat.h"

#include "engine/core/scene.h"
#include "game/base/lookup.h"

namespace game {

namespace {

constexpr float kQuickTap = 1.0f; // seconds
constexpr int kTapsToUnlock = 10;
constexpr int kAllLevelsBeaten = 2; // what the menu needs to show every level button

} // namespace

void AllLevelsCheat::OnStart() {
    if (!musicButton) {
        ReportMissing(*this, "musicButton");
        return;
    }
    musicButton->OnClick().Add(*this, "AllLevelsCheat", "myListener", {},
                               [](engine::Component& target, const engine::EventArgument&) {
                                   static_cast<AllLevelsCheat&>(target).myListener();
                               });
}

// The flag holds one tap, so two clicks between frame updates count as one.
void AllLevelsCheat::myListener() {
    floatCounter_ = 0.0f;
    trigger_ = true;
}

void AllLevelsCheat::Cheat() {
    if (scoreManager) {
        scoreManager->MarkEveryLevelWon();
    } else {
        ReportMissing(*this, "scoreManager");
    }
    // Set even when scoreManager is missing, since the count is static.
    ScoreManager::numberOfBeatedLevels = kAllLevelsBeaten;
}

void AllLevelsCheat::OnFrameUpdate() {
    if (floatCounter_ < kQuickTap) {
        floatCounter_ += GetScene().GetTime().deltaTime;
    } else if (intCounter_ != 0) {
        intCounter_ = 0;
    }
    if (floatCounter_ < kQuickTap) {
        if (trigger_) {
            intCounter_ += 1;
            floatCounter_ = 0.0f;
        }
        trigger_ = false;
    }
    // The run is cleared first, so unlocking again takes ten new taps.
    if (intCounter_ > kTapsToUnlock - 1) {
        intCounter_ = 0;
        Cheat();
    }
}

} // namespace game
