/*
 * Decides from the current velocities whether a one-way solid lets a dynamic body pass.
 */
#include "engine/physics/collider_slot.h"

namespace engine {

namespace {

bool LetsThrough(const ColliderSlot& oneWay, const ColliderSlot& body) {
    if (oneWay.passDirection.isZero() || body.role != BodyRole::Dynamic || !oneWay.object ||
        !body.object) {
        return false;
    }
    // A body rising at 2 through an upward-passing solid rising at 3 gives -1: blocked.
    const btVector3 relative =
        body.object->getLinearVelocity() - oneWay.object->getLinearVelocity();
    return relative.dot(oneWay.passDirection) > 0;
}

} // namespace

// Either side may be the one-way solid, so both orders are tried.
bool PassesThrough(const ColliderSlot& a, const ColliderSlot& b) {
    return LetsThrough(a, b) || LetsThrough(b, a);
}

} // namespace engine
