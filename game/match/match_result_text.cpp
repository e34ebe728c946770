/*
 * The text is rebuilt every frame from the score manager's state, so it follows the result without
 * remembering anything itself.
 */
#include "game/match/match_result_text.h"

#include "engine/core/scene_object.h"

namespace game {

void MatchResultText::OnFrameUpdate() {
    engine::Text* text = GetComponent<engine::Text>();
    if (!text || !scoreManager) {
        return;
    }
    if (!scoreManager->ResultOnScreen()) {
        text->SetText("");
        return;
    }
    const bool single = scoreManager->isSingleplayer;
    // A single-player match won 5 to 3 reads "You 5 : 3 Computer" with the default names.
    std::string shown = (single ? singlePlayerName : playerName) + " " +
                        std::to_string(scoreManager->scorePlayer) + " : " +
                        std::to_string(scoreManager->scoreOpponent) + " " +
                        (single ? computerName : opponentName);
    if (scoreManager->MatchResultShown()) {
        shown += "\n" + hint;
    }
    text->SetText(shown);
}

} // namespace game
