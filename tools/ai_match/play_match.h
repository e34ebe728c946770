#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component_registry.h"
#include "tools/ai_match/match_result.h"

namespace tools {

// Plays the game's own match on the scene: the bot (blue) presses Start, the level's
// tuning is applied as the match begins, the goal planes count and the match ends where
// the table ends it, or undecided after 20 minutes of game time. Counts what the match
// shows and what the soak watches; error lines are passed on to standard error. Exits the
// process when the scene does not load or lacks what a match needs.
Result PlayMatch(const std::string& scenePath, const engine::ComponentRegistry& registry, int level,
                 std::uint64_t seed);

} // namespace tools
