/*
 * Copies both scores from the score manager into the labels every frame, so a goal needs no notice
 * to the display; without a manager the labels keep their text.
 */
#include "game/match/score_readout.h"

#include <string>

#include "engine/core/scene_object.h"

namespace game {

void ScoreReadout::OnFrameUpdate() {
    if (!scoreManager) {
        return;
    }
    const bool shown = !shownWith || shownWith->ActiveInHierarchy();
    const auto show = [&](engine::Text* label, const std::string& text) {
        if (label) {
            // Hiding blanks the text and leaves the label object active, so the score returns on
            // the first frame the followed object is active again.
            label->SetText(shown ? text : std::string());
        }
    };
    show(blueScore, std::to_string(scoreManager->scorePlayer));
    show(redScore, std::to_string(scoreManager->scoreOpponent));
    show(separator, ":");
}

} // namespace game
