#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/input_frame.h"

namespace engine {

// Turns raw finger events, given in order between two frames, into each frame's
// touch list. A finger is Began for one frame, then Moved or Stationary, then Ended
// or Cancelled for one frame, then gone; a tap that goes down and up between two
// frames is still reported, Began in one frame and Ended in the next.
//
// A lift carries the finger's last frame of movement when it brings less of its own: a phone
// samples touches faster than frames, so its lift often arrives a frame after the last move,
// and a flick would read as a finger that stopped.
//
// Finger ids are the source's own, stable while the finger is down. They should be
// 0 or more: the game uses -1 for "no finger".
//
// The queue is bounded, so a flood of taps cannot keep delivering touches long after:
// a down is dropped (with its moves and up) when its finger already has
// kMaxPressesPerFinger presses waiting, or kMaxPresses presses of all fingers wait.
class FingerTracker {
public:
    static constexpr int kMaxPressesPerFinger = 3;
    static constexpr int kMaxPresses = 32;

    // A down for a finger that is already down counts as a move. Positions are
    // pixels from the bottom-left corner of the screen.
    void FingerDown(int fingerId, glm::vec2 position);
    // Ignored for a finger that is not down.
    void FingerMove(int fingerId, glm::vec2 position);
    void FingerUp(int fingerId);
    void FingerCancel(int fingerId);

    // This frame's touches, in the order the fingers went down. deltaTime is the
    // frame's duration in seconds; every listed touch carries it.
    std::vector<Touch> MakeTouches(float deltaTime);

private:
    enum class Release { None, Up, Cancel };

    // One press of one finger, from down to its reported end.
    struct Press {
        int fingerId = 0;
        glm::vec2 position{0.0f};
        glm::vec2 reportedPosition{0.0f};
        glm::vec2 reportedDelta{0.0f};
        bool beganReported = false;
        Release release = Release::None;
        bool endReported = false;
    };

    Press* HeldPress(int fingerId);
    void EndPress(int fingerId, Release how);

    std::vector<Press> presses_; // in the order the fingers went down
};

} // namespace engine
