#pragma once

#include <optional>
#include <vector>

#include "engine/physics/collider_slot.h"

namespace engine {

// A kinematic collider moves from `from` to `to` during a step of `step` seconds
// while the dynamic body drifts with its velocity. Returns how far along that motion
// (0..1) the collider should stand for the step's contacts: just past first touch,
// so a fast collider meets the body instead of jumping over it. nullopt when they do
// not meet during the step or either shape is not convex.
std::optional<btScalar> KinematicImpact(const ColliderSlot& moving, const btTransform& from,
                                        const btTransform& to, const ColliderSlot& body,
                                        btScalar step);

// Before a step: every moving kinematic collider that meets a dynamic body during the
// step is put at its first touch for the contacts, still carrying its full speed.
class KinematicSweep {
public:
    void Run(const std::vector<ColliderSlot*>& kinematics,
             const std::vector<ColliderSlot*>& dynamics, float step);

private:
    struct Box {
        btVector3 min;
        btVector3 max;
        bool Overlaps(const Box& other) const;
    };
    // A dynamic body and the box it may cover during the coming step, and a sphere
    // around that box for a cheaper first test.
    struct SweptBody {
        const ColliderSlot* slot;
        Box box;
        btVector3 center;
        btScalar radius;
    };

    static Box BoxAt(const ColliderSlot& slot, const btTransform& pose);
    static Box SweptBox(const ColliderSlot& slot, const btTransform& from, const btTransform& to,
                        btScalar slack);
    // Where along its motion the kinematic collider first meets one of the bodies.
    std::optional<btScalar> FirstTouch(const ColliderSlot& slot, float step) const;

    std::vector<SweptBody> bodies_; // kept for its capacity
};

} // namespace engine
