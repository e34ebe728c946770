#pragma once

namespace game {

// Puts the state shared by a whole class back to how the program starts: no rod
// touchable, no in-match menu, no level won.
void ResetClassWideState();

// The same for a table that replaces another, except that levels won stay won for the
// run.
void ResetClassWideStateForNewTable();

} // namespace game
