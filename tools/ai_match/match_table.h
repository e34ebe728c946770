#pragma once

#include <vector>

#include "tools/ai_match/match_result.h"

namespace tools {

// The soak's counts over every level's matches.
struct Soak {
    int matches = 0;
    double seconds = 0;
    int errors = 0;
    int warnings = 0;
    int throwInsAfterOut = 0;
    int nonFiniteFrames = 0;
    int undecided = 0;
};

void PrintTableHeader();
// One row of the table for a level's matches.
void PrintLevel(int level, const std::vector<Result>& results);
// Adds a level's matches to the soak's counts; names on standard error each match that
// had an error, a warning, a throw-in after the ball left, a non-finite frame or no end.
void AddToSoak(int level, const std::vector<Result>& results, Soak& soak);
void PrintSoak(const Soak& soak);

} // namespace tools
