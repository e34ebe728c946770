#pragma once

namespace engine {

// Turns real elapsed time into a whole number of fixed-length game frames. Time
// owed beyond maxFramesPerUpdate is dropped, so after a stall the game slows down
// for a moment instead of running ever more frames to catch up.
class FramePacer {
public:
    // frameTime in seconds, above 0; maxFramesPerUpdate at least 1.
    FramePacer(double frameTime, int maxFramesPerUpdate);

    // Adds elapsed real seconds (a negative value counts as 0) and returns how many
    // frames are due now, 0 up to maxFramesPerUpdate.
    int Advance(double elapsedSeconds);
    // Real seconds until the next frame falls due, above 0.
    double TimeUntilNextFrame() const { return frameTime_ - accumulator_; }

private:
    double frameTime_;
    int maxFramesPerUpdate_;
    double accumulator_ = 0.0; // real time not yet turned into frames, below frameTime_
};

} // namespace engine
