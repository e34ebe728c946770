/*
 * Writes start values into static members of several classes, so no table object is needed. The
 * full reset runs the new-table reset first and adds the levels won, the music switch and the
 * coach's flags.
 */
#include "game/setup/class_wide_state.h"

#include "game/control/touch_manager.h"
#include "game/hud/coach.h"
#include "game/match/score_manager.h"
#include "game/match/shaker.h"
#include "game/presentation/music_switch.h"

namespace game {

void ResetClassWideState() {
    ResetClassWideStateForNewTable();
    ScoreManager::numberOfBeatedLevels = 0;
    ScoreManager::ForgetWonLevels();
    MusicSwitch::isMusicSwitchedOff = false;
    Coach::rodDragged = false;
    Coach::shotMade = false;
    Coach::pauseShown = false;
    Coach::firstMatchOver = false;
}

void ResetClassWideStateForNewTable() {
    TouchManager::areRodsTouchable = false;
    Shaker::isSubmenuAppearenceBlocked = true;
}

} // namespace game
