/*
 * Finds how far a moving convex collider gets before it meets a drifting convex body. A bounding
 * sphere test along the relative path rejects distant pairs, and the rest go through Bullet's
 * continuous convex cast. The resulting fraction is pushed slightly past first touch so that the
 * contact search finds an overlap.
 */
#include "engine/physics/kinematic_sweep.h"

#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btContinuousConvexCollision.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <LinearMath/btTransformUtil.h>
#include <algorithm>

namespace engine {

namespace {

// How deep past first touch the collider is held: more than the cast's own distance
// tolerance (1 mm), so a contact exists, and well inside the solver's split-impulse
// range, so resolving it adds no speed.
constexpr btScalar kOverlap = 0.0015f;

// Squared distance from the origin to the nearest point of the segment. From (-1,2,0) to (3,2,0),
// t is 4/16 = 0.25, the nearest point is (0,2,0) and the result is 4. A segment of zero length
// uses t = 0, which avoids dividing by zero.
btScalar SegmentDistanceToOrigin2(const btVector3& a, const btVector3& b) {
    const btVector3 ab = b - a;
    const btScalar length2 = ab.length2();
    const btScalar t = length2 > 0 ? std::clamp(-a.dot(ab) / length2, btScalar(0), btScalar(1)) : 0;
    return (a + ab * t).length2();
}

} // namespace

std::optional<btScalar> KinematicImpact(const ColliderSlot& moving, const btTransform& from,
                                        const btTransform& to, const ColliderSlot& body,
                                        btScalar step) {
    if (!moving.shape->isConvex() || !body.shape->isConvex()) {
        return std::nullopt;
    }
    const btRigidBody& rigid = *body.object;
    const btTransform& bodyFrom = rigid.getWorldTransform();
    btTransform bodyTo;
    // Only the linear velocity carries the body forward; its spin is left out of the prediction.
    btTransformUtil::integrateTransform(bodyFrom, rigid.getLinearVelocity(), btVector3(0, 0, 0),
                                        step, bodyTo);

    // Cheap test on bounding spheres along the relative path first.
    const btVector3 relativeFrom = from.getOrigin() - bodyFrom.getOrigin();
    const btVector3 relativeTo = to.getOrigin() - bodyTo.getOrigin();
    const btScalar reach = moving.outerRadius + body.outerRadius + 2 * kOverlap;
    if (SegmentDistanceToOrigin2(relativeFrom, relativeTo) > reach * reach) {
        return std::nullopt;
    }

    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btContinuousConvexCollision cast(static_cast<const btConvexShape*>(moving.shape.get()),
                                     static_cast<const btConvexShape*>(body.shape.get()), &simplex,
                                     &penetration);
    btConvexCast::CastResult result;
    if (!cast.calcTimeOfImpact(from, to, bodyFrom, bodyTo, result) || result.m_fraction >= 1) {
        return std::nullopt;
    }
    const btScalar travel = (relativeTo - relativeFrom).length();
    // Without relative travel the overlap cannot be turned into a fraction, and the division below
    // would be by zero.
    if (travel <= 0) {
        return std::nullopt;
    }
    // Converts the overlap length into a share of the relative path: first touch at 0.5 over a
    // travel of 0.3 gives 0.5 + 0.0015 / 0.3 = 0.505. The result is capped at 1, the end of the
    // motion.
    return std::min(btScalar(1), std::max(btScalar(0), result.m_fraction) + kOverlap / travel);
}

} // namespace engine
