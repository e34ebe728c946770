#pragma once

#include <optional>

#include "engine/core/scene.h"
#include "game/match/score_manager.h"

namespace game {

// A match as those outside the game see it: the app, the page and the tools. They read
// it afresh each time instead of keeping a pointer into the table, which a change of
// table removes.
struct MatchStatus {
    enum class Winner { NONE, BLUE, RED };

    int blue = 0; // goals
    int red = 0;
    bool over = false;            // the result waits for the accepting touch
    Winner winner = Winner::NONE; // NONE until over
    ScoreManager::Level level = ScoreManager::Level::STARTLEVEL;
};

// The match of the table that stands now; nullopt while none with a referee does, as
// between removing a table and loading its successor.
std::optional<MatchStatus> ReadMatchStatus(const engine::Scene& scene);
// Whether the standing table's match has ended; false while no table stands.
bool MatchOver(const engine::Scene& scene);

} // namespace game
