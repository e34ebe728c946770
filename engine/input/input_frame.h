#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

// One finger as the game sees it in one frame. Positions are pixels from the
// bottom-left corner of the screen.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f}; // change since the previous report, pixels
    float deltaTime = 0.0f;        // seconds since the previous report
};

// Everything the player did, as seen by one frame.
struct InputFrame {
    std::vector<Touch> touches;                // index 0 upward
    glm::vec3 acceleration{0.0f, 0.0f, -1.0f}; // device acceleration in g
    std::vector<std::string> keysPressed;      // keys that went down this frame
    std::vector<std::string> keysHeld;         // keys that are down now, in no fixed order
    glm::vec2 screenSize{1920.0f, 1080.0f};    // pixels

    bool KeyPressed(const std::string& name) const;
    bool KeyHeld(const std::string& name) const;
};

} // namespace engine
