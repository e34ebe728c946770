#pragma once

#include <vector>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include "engine/physics/collider_slot.h"
#include "engine/physics/contact_tracker.h"

namespace engine {

// A body fast enough to cross a thin trigger within one step never overlaps it at
// the start of a step, so the contacts miss it. Appends a touch for every trigger
// the body's shape passed through on its way from `from` to where it stands now,
// leaving out those the step's contacts (in pairs) already show touching it.
void SweepTriggers(ColliderSlot& body, const btTransform& from,
                   const std::vector<ColliderSlot*>& triggers, btOverlappingPairCache& pairs,
                   std::vector<SweptTouch>& out);

} // namespace engine
