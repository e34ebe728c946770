#include "engine/physics/bullet_world.h"

#include "engine/physics/collider_slot.h"
#include "engine/physics/physics_world.h"

namespace engine {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) const {
    const ColliderSlot* a = SlotOf(static_cast<btCollisionObject*>(proxy0->m_clientObject));
    const ColliderSlot* b = SlotOf(static_cast<btCollisionObject*>(proxy1->m_clientObject));
    if (!a || !b || !a->participates || !b->participates) {
        return false;
    }
    if (a->body && a->body == b->body) {
        return false;
    }
    if (a->role == BodyRole::Dynamic || b->role == BodyRole::Dynamic) {
        return true;
    }
    if (!a->trigger && !b->trigger) {
        return false;
    }
    return a->role != BodyRole::Static || b->role != BodyRole::Static;
}

void ConfigureWorld(btDiscreteDynamicsWorld& world) {
    world.setGravity(btVector3(0, -PhysicsWorld::kGravity, 0));
    // Continuous detection then ignores only grazing approaches under a millimetre a
    // step, which the discrete contacts catch.
    world.getDispatchInfo().m_allowedCcdPenetration = 0.001f;
}

} // namespace engine
