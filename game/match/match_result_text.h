#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "game/match/score_manager.h"

namespace game {

// While a finished match waits for the accepting touch, shows its final score and what
// the touch does on the Text of its object; empty otherwise.
class MatchResultText : public engine::Component {
public:
    ScoreManager* scoreManager = nullptr;
    std::string playerName = "Blue";
    std::string opponentName = "Red";
    std::string hint = "Tap to continue";

    template <class R> static void Reflect(R& r) {
        r.Field("scoreManager", &MatchResultText::scoreManager);
        r.Field("playerName", &MatchResultText::playerName);
        r.Field("opponentName", &MatchResultText::opponentName);
        r.Field("hint", &MatchResultText::hint);
    }

private:
    void OnFrameUpdate() override;
};

} // namespace game
