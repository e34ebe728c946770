/*
 * Looks key names up by exact, case-sensitive match, scanning the frame's lists and giving false
 * when absent.
 */
#include "engine/input/input_frame.h"

#include <algorithm>

namespace engine {

bool InputFrame::KeyPressed(const std::string& name) const {
    return std::find(keysPressed.begin(), keysPressed.end(), name) != keysPressed.end();
}

bool InputFrame::KeyHeld(const std::string& name) const {
    return std::find(keysHeld.begin(), keysHeld.end(), name) != keysHeld.end();
}

} // namespace engine
