#pragma once

#include "engine/input/input_frame.h"

namespace engine {

// Where a frame's input comes from: a device, a script or a replay. The frame loop
// polls it once per frame, before the frame runs.
class InputSource {
public:
    virtual ~InputSource() = default;

    // What the player did up to the coming frame. frameTime is the session time that
    // frame will have (seconds of frames since start, held ones and its own deltaTime
    // included; the game time while nothing held the scene); deltaTime is its duration
    // in seconds.
    virtual InputFrame Poll(double frameTime, float deltaTime) = 0;
};

} // namespace engine
