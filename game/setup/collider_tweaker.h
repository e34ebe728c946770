#pragma once

#include "engine/physics/capsule_collider.h"

namespace game {

// Reshapes a rod's touch capsule for the game mode; x and y of its centre stay.
class ColliderTweaker {
public:
    // One long volume centred on the rod: centre z 0, height 1.5.
    static void AlterColliderForSingleplayer(engine::CapsuleCollider& capsule);
    // A shorter volume (height 0.9) shifted to centre z = distance, so each player's
    // fingers reach only the rods on their own half of the table.
    static void AlterColliderForMultiplayer(engine::CapsuleCollider& capsule, float distance);
};

} // namespace game
