#pragma once

namespace game {

// Puts the state shared by a whole class back to how the program starts: no rod
// touchable, no in-match menu, no level won.
void ResetClassWideState();

} // namespace game
