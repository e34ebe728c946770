/*
 * Collects the ball and the opponent rods' AiRod components, stopping at the first look-up that
 * fails.
 */
#include "game/ai/opponents_hands_positions.h"

#include "game/ai/ai_rod.h"
#include "game/core/lookup.h"

namespace game {

bool opponentsHandsPositions::Initialize() {
    ball_ = GetScene().Find("Ball");
    if (!ball_) {
        return ReportMissing(*this, "Ball");
    }
    // Emptied first so that a repeated call does not list a rod twice.
    aiRods_.clear();
    for (engine::SceneObject* rod : GetScene().FindAllWithTag("OpponentRod")) {
        AiRod* aiRod = rod->GetComponent<AiRod>();
        if (!aiRod) {
            return ReportMissing(*this, "AiRod of " + rod->Name());
        }
        aiRods_.push_back(aiRod);
    }
    return true;
}

} // namespace game
