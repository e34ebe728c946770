/*
 * Takes a fresh snapshot of the ScoreManager found on the object tagged FootballTable at each
 * call, so no pointer outlives the table.
 */
#include "game/match/match_status.h"

#include "game/base/lookup.h"

namespace game {

std::optional<MatchStatus> ReadMatchStatus(const engine::Scene& scene) {
    const auto* score = FindComponentWithTag<ScoreManager>(scene, "FootballTable");
    if (!score) {
        return std::nullopt;
    }
    MatchStatus status{.blue = score->scorePlayer,
                       .red = score->scoreOpponent,
                       .over = score->MatchResultShown(),
                       .level = score->currentLevel};
    // An equal score names no winner even when over: 5:3 gives BLUE, 3:3 stays NONE.
    if (status.over && status.blue != status.red) {
        status.winner =
            status.blue > status.red ? MatchStatus::Winner::BLUE : MatchStatus::Winner::RED;
    }
    return status;
}

bool MatchOver(const engine::Scene& scene) {
    const std::optional<MatchStatus> status = ReadMatchStatus(scene);
    return status && status->over;
}

} // namespace game
