#pragma once

namespace engine {

// Takes over whole frames while the scene holds still (an instant replay): the match
// underneath neither runs nor ages, so what it does next cannot depend on the hold.
class FrameHold {
public:
    virtual ~FrameHold() = default;
    // One held frame of deltaTime seconds (wall-clock pace, not game time); the frame's
    // input is the scene's. Returning false ends the hold after this frame.
    virtual bool HeldFrame(float deltaTime) = 0;
};

} // namespace engine
