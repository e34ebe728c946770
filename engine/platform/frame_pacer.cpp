/*
 * Banks elapsed time and pays it out as whole frames.
 */
#include "engine/platform/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace engine {

FramePacer::FramePacer(double frameTime, int maxFramesPerUpdate)
    : frameTime_(frameTime), maxFramesPerUpdate_(std::max(1, maxFramesPerUpdate)) {}

int FramePacer::Advance(double elapsedSeconds) {
    accumulator_ += std::max(0.0, elapsedSeconds);
    const double whole = std::floor(accumulator_ / frameTime_);
    // All whole frames leave the bank, even those over the cap: with 0.1 s frames and a cap of 5,
    // 0.73 s returns 5 and keeps 0.03 s.
    accumulator_ = std::max(0.0, accumulator_ - whole * frameTime_);
    return static_cast<int>(std::min(whole, static_cast<double>(maxFramesPerUpdate_)));
}

} // namespace engine
