#pragma once

namespace game {

// Shaking the device during a match opens the in-match menu.
class Shaker {
public:
    // While true, a shake opens no in-match menu; true at program start.
    static bool isSubmenuAppearenceBlocked;
};

} // namespace game
