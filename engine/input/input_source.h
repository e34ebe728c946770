#pragma once

#include "engine/input/input_frame.h"

namespace engine {

// Where a frame's input comes from: a device, a script or a replay. The frame loop
// polls it once per frame, before the frame runs.
class InputSource {
public:
    virtual ~InputSource() = default;

    // What the player did up to the coming frame. frameTime is the game time that
    // frame will have (seconds since start, its own deltaTime included); deltaTime
    // is its duration in seconds.
    virtual InputFrame Poll(double frameTime, float deltaTime) = 0;
};

} // namespace engine
