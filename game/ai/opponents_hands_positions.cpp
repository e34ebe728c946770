/*
 * Looks up the ball, then rebuilds the rod list; without any tagged rod it succeeds with an empty
 * list.
 */
#include "game/ai/opponents_hands_positions.h"

#include "game/base/lookup.h"
#include "game/play/ai_rod.h"

namespace game {

bool opponentsHandsPositions::Initialize() {
    ball_ = GetScene().Find("Ball");
    if (!ball_) {
        return ReportMissing(*this, "Ball");
    }
    aiRods_.clear();
    for (engine::SceneObject* rod : GetScene().FindAllWithTag("OpponentRod")) {
        AiRod* aiRod = rod->GetComponent<AiRod>();
        if (!aiRod) {
            // Rods found before the failing one stay in aiRods_.
            return ReportMissing(*this, "AiRod of " + rod->Name());
        }
        aiRods_.push_back(aiRod);
    }
    return true;
}

} // namespace game
