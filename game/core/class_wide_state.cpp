#include "game/core/class_wide_state.h"

#include "game/control/touch_manager.h"
#include "game/match/score_manager.h"
#include "game/menu/shaker.h"

namespace game {

void ResetClassWideState() {
    TouchManager::areRodsTouchable = false;
    ScoreManager::numberOfBeatedLevels = 0;
    Shaker::isSubmenuAppearenceBlocked = true;
}

} // namespace game
