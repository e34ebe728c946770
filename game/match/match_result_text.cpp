#include "game/match/match_result_text.h"

#include "engine/core/scene_object.h"

namespace game {

void MatchResultText::OnFrameUpdate() {
    engine::Text* text = GetComponent<engine::Text>();
    if (!text || !scoreManager) {
        return;
    }
    const bool waiting = scoreManager->isWaitingForAcceptMatchResultTouchSinglePlayer ||
                         scoreManager->isWaitingForAcceptMatchResultTouchMultiplayer;
    text->SetText(waiting ? playerName + " " + std::to_string(scoreManager->scorePlayer) + " : " +
                                std::to_string(scoreManager->scoreOpponent) + " " + opponentName +
                                "\n" + hint
                          : std::string());
}

} // namespace game
