/*
 * Gives the block flag that Shaker instances share its one storage.
 */
#include "game/menu/shaker.h"

namespace game {

bool Shaker::isSubmenuAppearenceBlocked = true;

} // namespace game
