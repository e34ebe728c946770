#pragma once

#include "engine/physics/collider_slot.h"

#include <optional>

namespace engine {

// A kinematic collider moves from `from` to `to` during a step of `step` seconds
// while the dynamic body drifts with its velocity. Returns how far along that motion
// (0..1) the collider should stand for the step's contacts: just past first touch,
// so a fast collider meets the body instead of jumping over it. nullopt when they do
// not meet during the step or either shape is not convex.
std::optional<btScalar> KinematicImpact(const ColliderSlot& moving, const btTransform& from,
                                        const btTransform& to, const ColliderSlot& body,
                                        btScalar step);

} // namespace engine
