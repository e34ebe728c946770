#pragma once

namespace game {

// Class-level operations of the player's control.
class StaticMethods {
public:
    // Switches every pole (tag "Pole") of the current scene to the idle colour of level
    // number 1, 2 or 3.
    static void ChangeAllPolesIdleColors(int levelNumber);
};

} // namespace game
