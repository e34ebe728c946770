/*
 * Rebuilds the label each frame from the score manager's current scores, such as "Blue 5 : 3 Red"
 * above the hint, and blanks it while neither wait flag is set.
 */
#include "game/match/match_result_text.h"

#include "engine/core/scene_object.h"

namespace game {

void MatchResultText::OnFrameUpdate() {
    engine::Text* text = GetComponent<engine::Text>();
    if (!text || !scoreManager) {
        return;
    }
    text->SetText(scoreManager->MatchResultShown()
                      ? playerName + " " + std::to_string(scoreManager->scorePlayer) + " : " +
                            std::to_string(scoreManager->scoreOpponent) + " " + opponentName +
                            "\n" + hint
                      : std::string());
}

} // namespace game
