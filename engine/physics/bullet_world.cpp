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
    // Without a dynamic body only a trigger pair can report anything, and it is looked
    // at only when one side's body is dynamic at other times (a held ball): parts that
    // code alone moves (a figure passing a wall) do not report one another.
    return (a->trigger || b->trigger) && (a->switchable || b->switchable);
}

bool Dispatcher::needsResponse(const btCollisionObject* body0, const btCollisionObject* body1) {
    if (!btCollisionDispatcher::needsResponse(body0, body1)) {
        return false;
    }
    if (body0->getUserIndex() != kOneWayMark && body1->getUserIndex() != kOneWayMark) {
        return true;
    }
    const ColliderSlot* a = SlotOf(body0);
    const ColliderSlot* b = SlotOf(body1);
    return !a || !b || !PassesThrough(*a, *b);
}

void RestoreFastBounces(const DynamicsWorld& world) {
    // The predicted point holds where the swept centre meets the surface; a body whose
    // centre got that far this step has arrived.
    constexpr btScalar kArrived = 0.001f;
    const auto& manifolds = world.PredictiveManifolds();
    for (int i = 0; i < manifolds.size(); ++i) {
        const btPersistentManifold& manifold = *manifolds[i];
        if (manifold.getNumContacts() == 0) {
            continue;
        }
        btRigidBody* body =
            btRigidBody::upcast(const_cast<btCollisionObject*>(manifold.getBody0()));
        const ColliderSlot* self = SlotOf(manifold.getBody0());
        const ColliderSlot* other = SlotOf(manifold.getBody1());
        if (!body || !self || !other) {
            continue;
        }
        const btManifoldPoint& point = manifold.getContactPoint(0);
        const btVector3& normal = point.m_normalWorldOnB; // toward the fast body
        const btVector3 end = body->getWorldTransform().getOrigin();
        if ((end - point.getPositionWorldOnB()).dot(normal) > kArrived) {
            continue;
        }
        const btScalar approach = (self->startVelocity - other->startVelocity).dot(normal);
        const btScalar restitution = body->getRestitution() * manifold.getBody1()->getRestitution();
        if (approach >= 0 || restitution <= 0) {
            continue;
        }
        const btVector3 relative = body->getLinearVelocity() - other->startVelocity;
        const btScalar rebound = -restitution * approach;
        const btScalar now = relative.dot(normal);
        if (now < rebound) {
            body->setLinearVelocity(body->getLinearVelocity() + normal * (rebound - now));
        }
    }
}

void ConfigureWorld(btDiscreteDynamicsWorld& world) {
    world.setGravity(btVector3(0, -PhysicsWorld::kGravity, 0));
    // Continuous detection then ignores only grazing approaches under a millimetre a
    // step, which the discrete contacts catch.
    world.getDispatchInfo().m_allowedCcdPenetration = 0.001f;
    // Bullet pushes shallow overlaps apart by adding velocity, which sends a ball off a
    // kinematic pusher faster than the pusher: resolve every overlap by position.
    world.getSolverInfo().m_splitImpulse = 1;
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
}

} // namespace engine
