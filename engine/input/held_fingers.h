#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/finger_tracker.h"
#include "engine/input/input_frame.h"

namespace engine {

// The fingers a device's input source holds down, under the device's own ids, and the
// small finger ids the game sees for them: the lowest free one, stable while the finger is
// down. An id lifted stays taken until the next MakeTouches reports it ended, so one id
// never ends and begins again between two frames. The mouse's button is one more finger,
// pressed only while no touch is down.
class HeldFingers {
public:
    // A touch as its device names it: the touch device and the finger on it.
    struct DeviceTouch {
        std::int64_t device = 0;
        std::int64_t finger = 0;
    };

    // A down for a touch that is already down counts as a move. Positions are pixels
    // from the bottom-left corner of the screen.
    void TouchDown(DeviceTouch touch, glm::vec2 position);
    // Moves, lifts and cancels of a touch that is not down are ignored.
    void TouchMove(DeviceTouch touch, glm::vec2 position);
    void TouchUp(DeviceTouch touch, glm::vec2 position);
    void TouchCancel(DeviceTouch touch, glm::vec2 position);

    void MouseDown(glm::vec2 position);
    void MouseMove(glm::vec2 position);
    void MouseUp(glm::vec2 position);

    // The coming frame's touches; deltaTime is the frame's duration in seconds.
    std::vector<Touch> MakeTouches(float deltaTime);

private:
    struct Held {
        bool mouse = false;
        DeviceTouch touch;
        int fingerId = 0;
    };

    Held* Find(bool mouse, DeviceTouch touch);
    void Move(Held* held, glm::vec2 position);
    void Press(Held finger, glm::vec2 position);
    void Release(Held* held, glm::vec2 position, bool cancelled);
    int FreeFingerId() const;

    FingerTracker fingers_;
    std::vector<Held> held_;
    std::vector<int> releasedIds_; // lifted since the last MakeTouches
};

} // namespace engine
