#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/ai_match/match_result.h"

namespace tools {

// Plays matches 0 to count-1 in jobs processes, each every jobs-th match, and returns the
// results of those that ran, in match order.
//
// A job is a process, not a thread: a match runs on state that is one per process by
// design (the one random generator behind every draw, the log's sink and error count,
// which every thread writes to, the current scene, the game's class-wide flags). A reset
// readies it for the next match, not for two at once; making it one per thread would
// change it for the game as well.
//
// A job writes each Result into memory shared with this process, so there is no field
// list to keep in step with the struct.
struct JobsRun {
    std::vector<Result> results;
    std::vector<std::string> failures; // one line for each job that did not end well
};
JobsRun RunForkedJobs(int count, int jobs, const std::function<Result(int)>& play);

} // namespace tools
