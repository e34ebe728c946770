/*
 * Passes the fixed figure name DefenseMan1 to the assigned rod when the ball enters; without a rod
 * nothing happens.
 */
#include "game/ai/stop_nervous_behaviour_of_middle.h"

#include "engine/physics/collider.h"
#include "game/play/ai_rod.h"

namespace game {

void StopNervousBehaviourOfMiddle::OnTriggerEntry(engine::Collider& other) {
    if (other.Owner().Name() == "Ball" && middleAiRod) {
        middleAiRod->UpdateBehaviour("DefenseMan1");
    }
}

} // namespace game
