/*
 * Resets static members that belong to no single table; the full reset runs the new-table reset
 * and then also clears the count of beaten levels.
 */
#include "game/core/class_wide_state.h"

#include "game/control/touch_manager.h"
#include "game/match/score_manager.h"
#include "game/menu/shaker.h"

namespace game {

void ResetClassWideState() {
    ResetClassWideStateForNewTable();
    ScoreManager::numberOfBeatedLevels = 0;
}

void ResetClassWideStateForNewTable() {
    TouchManager::areRodsTouchable = false;
    Shaker::isSubmenuAppearenceBlocked = true;
}

} // namespace game
