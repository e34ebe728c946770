#pragma once

#include <cstdint>
#include <type_traits>

namespace tools {

// What one seeded match of the bot against the computer gave.
struct Result {
    int blue = 0;
    int red = 0;
    bool over = false;
    double seconds = 0;
    int redAimedGoals = 0;
    int redCatches = 0;
    int redRocks = 0;
    int redAimedShots = 0;
    int redRandomShots = 0;
    int ownGoals = 0;
    double redShotSpeeds = 0;  // summed, m/s
    double redHoldSeconds = 0; // summed over catches
    double deadSeconds = 0;
    double deadByEndWalls = 0;   // of deadSeconds
    double deadBySideBoards = 0; // of deadSeconds, the corners counted by the end walls
    int errors = 0;
    int warnings = 0;
    int throwInsAfterOut = 0;
    int nonFiniteFrames = 0;
    std::uint64_t seed = 0;
};

// A job hands its results over as they lie in memory (forked_jobs.h).
static_assert(std::is_trivially_copyable_v<Result>);

} // namespace tools
