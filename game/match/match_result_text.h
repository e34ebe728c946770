#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "game/match/score_manager.h"

namespace game {

// Shows a finished match's final score on the Text of its object from the moment its
// result comes up, and what a touch does once one is accepted; empty otherwise. A
// single-player score names the player and the computer, a two-player one the colours.
class MatchResultText : public engine::Component {
public:
    static constexpr bool kRunsWhilePaused = true;

    ScoreManager* scoreManager = nullptr;
    std::string playerName = "Blue";
    std::string opponentName = "Red";
    std::string singlePlayerName = "You";
    std::string computerName = "Computer";
    std::string hint = "Tap to continue";

    template <class R> static void Reflect(R& r) {
        r.Field("scoreManager", &MatchResultText::scoreManager);
        r.Field("playerName", &MatchResultText::playerName);
        r.Field("opponentName", &MatchResultText::opponentName);
        r.Field("singlePlayerName", &MatchResultText::singlePlayerName);
        r.Field("computerName", &MatchResultText::computerName);
        r.Field("hint", &MatchResultText::hint);
    }

private:
    void OnFrameUpdate() override;
};

} // namespace game
