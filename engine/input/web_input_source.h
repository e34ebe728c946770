#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/held_fingers.h"
#include "engine/input/input_source.h"

namespace engine {

// The player's input in the browser: the canvas's touches, the mouse as a finger,
// keys and motion, taken from the page's events as they come and turned into the
// coming frame by Poll, the same way the desktop's SDL input is.
//
// Each browser touch is one finger with a small id (the lowest free one) that is stable
// while it is down; positions are the canvas's drawing pixels from its bottom-left
// corner. The mouse's left button is a finger while no touch is down. Keys are named as
// on the desktop (see KeyNameFromBrowser); S and Escape also give one frame of
// (0, 0, -3) g, the stand-in for shaking the device.
class WebInputSource : public InputSource {
public:
    // canvas: the canvas element's CSS selector ("#canvas"); it must stay in the page.
    explicit WebInputSource(std::string canvas);
    WebInputSource(const WebInputSource&) = delete;
    WebInputSource& operator=(const WebInputSource&) = delete;
    ~WebInputSource() override;

    InputFrame Poll(double frameTime, float deltaTime) override;

    // Event entry points for the browser's callbacks; kind is an html5.h event type.
    void Touch(int kind, long identifier, glm::vec2 css);
    void Mouse(int kind, int button, glm::vec2 css);
    void Key(const std::string& key, const std::string& code, bool repeat);
    // A devicemotion reading with gravity (m/s², the device's frame) and the screen's
    // angle, both read by the page: the runtime's own motion events leave out which
    // readings a device has and give the orientation as an index, not an angle.
    void Motion(glm::vec3 includingGravity, int screenAngle);

private:
    glm::vec2 DrawableSize() const;
    glm::vec2 ToPixels(glm::vec2 css) const;

    std::string canvas_;
    HeldFingers fingers_;
    std::vector<std::string> keys_;
    bool shakeKey_ = false;
    glm::vec3 deviceAcceleration_{0.0f, 0.0f, -1.0f};
};

} // namespace engine
