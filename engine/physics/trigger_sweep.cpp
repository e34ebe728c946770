/*
 * Finds the triggers a fast body crossed within one step by casting its shape along the path it
 * took. Slow bodies drop out first, then each trigger is filtered by bounding box and by the
 * step's contacts, so the costly convex cast runs only on what is left. The pair cache must still
 * hold the step's contacts when SweepTriggers reads it.
 */
#include "engine/physics/trigger_sweep.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/physics/bullet_math.h"

namespace engine {

namespace {

// Takes the first hit and keeps its point; the caller asks one trigger at a time.
class FirstHit : public btCollisionWorld::ConvexResultCallback {
public:
    // The closest fraction is returned unchanged, so further results may still arrive; the hit
    // flag is what keeps the first point.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        if (!hit) {
            hit = true;
            point = ToGlm(result.m_hitPointLocal);
        }
        return m_closestHitFraction;
    }
    bool hit = false;
    glm::vec3 point{0.0f};
};

// Bounds are inclusive, so boxes that only share a face overlap: x spans of 0 to 1 and 1 to 2
// pass.
bool Overlap(const btVector3& minA, const btVector3& maxA, const btVector3& minB,
             const btVector3& maxB) {
    return minA.x() <= maxB.x() && minB.x() <= maxA.x() && minA.y() <= maxB.y() &&
           minB.y() <= maxA.y() && minA.z() <= maxB.z() && minB.z() <= maxA.z();
}

// Whether the step's contacts hold a point of the two at or inside touching, as the
// contact tracker reads them: a sweep would find that pair again at far greater cost.
bool Touching(btOverlappingPairCache& pairs, btCollisionObject& a, btCollisionObject& b,
              btManifoldArray& manifolds) {
    btBroadphasePair* pair = pairs.findPair(a.getBroadphaseHandle(), b.getBroadphaseHandle());
    // A pair without an algorithm has no manifolds to read, so it counts as not touching.
    if (!pair || !pair->m_algorithm) {
        return false;
    }
    // The array is shared across triggers to reuse its storage; without emptying it, the previous
    // trigger's manifolds would be counted here.
    manifolds.resize(0);
    pair->m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) {
        for (int p = 0; p < manifolds[i]->getNumContacts(); ++p) {
            // Manifolds also keep points that are still slightly apart: a distance of 0.01 does
            // not count, -0.002 does.
            if (manifolds[i]->getContactPoint(p).getDistance() <= 0) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

void SweepTriggers(ColliderSlot& body, const btTransform& from,
                   const std::vector<ColliderSlot*>& triggers, btOverlappingPairCache& pairs,
                   std::vector<SweptTouch>& out) {
    const btTransform& to = body.object->getWorldTransform();
    const btScalar threshold = body.object->getCcdMotionThreshold();
    // Lengths are compared squared: with a threshold of 0.5, a move of 0.4 gives 0.16 against 0.25
    // and returns, while 0.6 gives 0.36 and is swept.
    if (threshold <= 0 || (to.getOrigin() - from.getOrigin()).length2() <= threshold * threshold) {
        return;
    }
    // Bullet can only cast convex shapes, so a body of any other shape is represented by a sphere
    // of its inner radius.
    btSphereShape inner(body.innerRadius);
    const btConvexShape* cast =
        body.shape->isConvex() ? static_cast<const btConvexShape*>(body.shape.get()) : &inner;
    btVector3 pathMin;
    btVector3 pathMax;
    btVector3 endMin;
    btVector3 endMax;
    cast->getAabb(from, pathMin, pathMax);
    cast->getAabb(to, endMin, endMax);
    // Merging the boxes at both ends gives one box around the whole path for the cheap test below.
    pathMin.setMin(endMin);
    pathMax.setMax(endMax);
    btTransform castTo = to;
    castTo.setBasis(from.getBasis()); // the sweep moves the shape without turning it
    btManifoldArray manifolds;
    for (ColliderSlot* trigger : triggers) {
        // The null check matters: without it, two slots that both lack a body would compare equal
        // and the trigger would be skipped.
        if (trigger == &body || (trigger->body && trigger->body == body.body)) {
            continue;
        }
        const btBroadphaseProxy* proxy = trigger->object->getBroadphaseHandle();
        if (!proxy || !Overlap(pathMin, pathMax, proxy->m_aabbMin, proxy->m_aabbMax) ||
            Touching(pairs, *body.object, *trigger->object, manifolds)) {
            continue;
        }
        FirstHit hit;
        btCollisionWorld::objectQuerySingle(cast, from, castTo, trigger->object.get(),
                                            trigger->shape.get(),
                                            trigger->object->getWorldTransform(), hit, 0);
        if (hit.hit) {
            out.push_back({&body, trigger, hit.point});
        }
    }
}

} // namespace engine
