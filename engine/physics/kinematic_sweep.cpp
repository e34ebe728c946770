/*
 * Stops moving kinematic colliders at their first touch with a dynamic body, so that a fast one
 * does not jump past it within a step. Run first records the space each dynamic body will sweep in
 * bodies_; FirstTouch then narrows the candidates by spheres, boxes and pass direction before
 * KinematicImpact casts the actual shapes. The slots must already hold this step's start pose,
 * target pose and velocities. The outcome is written only to the Bullet object's world transform.
 */
#include "engine/physics/kinematic_sweep.h"

#include <algorithm>
#include <vector>

#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btContinuousConvexCollision.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <LinearMath/btTransformUtil.h>

namespace engine {

namespace {

// How deep past first touch the collider is held: more than the cast's own distance
// tolerance (1 mm), so a contact exists, and well inside the solver's split-impulse
// range, so resolving it adds no speed.
constexpr btScalar kOverlap = 0.0015f;

// Squared distance from the origin to the segment a-b. For a = (-1, 1, 0) and b = (3, 1, 0), t is
// 4 / 16 = 0.25, the nearest point (0, 1, 0) and the result 1. A segment without length uses a
// itself.
btScalar SegmentDistanceToOrigin2(const btVector3& a, const btVector3& b) {
    const btVector3 ab = b - a;
    const btScalar length2 = ab.length2();
    const btScalar t = length2 > 0 ? std::clamp(-a.dot(ab) / length2, btScalar(0), btScalar(1)) : 0;
    return (a + ab * t).length2();
}

} // namespace

// Returns the share of the step, from 0 to 1, after which the two overlap slightly, or nothing if
// they do not meet.
std::optional<btScalar> KinematicImpact(const ColliderSlot& moving, const btTransform& from,
                                        const btTransform& to, const ColliderSlot& body,
                                        btScalar step) {
    // The casts to btConvexShape below rely on this test.
    if (!moving.shape->isConvex() || !body.shape->isConvex()) {
        return std::nullopt;
    }
    const btRigidBody& rigid = *body.object;
    const btTransform& bodyFrom = rigid.getWorldTransform();
    btTransform bodyTo;
    // The body is taken to slide without turning during the step.
    btTransformUtil::integrateTransform(bodyFrom, rigid.getLinearVelocity(), btVector3(0, 0, 0),
                                        step, bodyTo);

    // Cheap test on bounding spheres along the relative path first.
    const btVector3 relativeFrom = from.getOrigin() - bodyFrom.getOrigin();
    // Subtracting the body's motion leaves one moving point and a fixed origin, so a single
    // segment distance covers both paths.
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
    // Without relative travel the overlap below would divide by zero.
    if (travel <= 0) {
        return std::nullopt;
    }
    // The overlap is turned from a length into a share of the path: a hit at 0.4 over 0.15 units
    // of travel becomes 0.4 + 0.0015 / 0.15 = 0.41. Near the end it is capped at 1, which Run
    // treats as no hold.
    return std::min(btScalar(1), std::max(btScalar(0), result.m_fraction) + kOverlap / travel);
}

// Boxes that only share a face count as overlapping.
bool KinematicSweep::Box::Overlaps(const Box& other) const {
    return min.x() <= other.max.x() && other.min.x() <= max.x() && min.y() <= other.max.y() &&
           other.min.y() <= max.y() && min.z() <= other.max.z() && other.min.z() <= max.z();
}

// The box the slot's shape covers at a pose.
KinematicSweep::Box KinematicSweep::BoxAt(const ColliderSlot& slot, const btTransform& pose) {
    const btMatrix3x3& basis = pose.getBasis();
    const btVector3 center = pose * slot.localCenter;
    // Each world axis gathers the local half-sizes by the absolute values of its basis row.
    // Half-sizes (2, 1, 1) turned 90 degrees about z become (1, 2, 1).
    const btVector3 half(basis[0].absolute().dot(slot.localHalfExtents),
                         basis[1].absolute().dot(slot.localHalfExtents),
                         basis[2].absolute().dot(slot.localHalfExtents));
    return {center - half, center + half};
}

// The box swept from one pose to another, grown by slack.
KinematicSweep::Box KinematicSweep::SweptBox(const ColliderSlot& slot, const btTransform& from,
                                             const btTransform& to, btScalar slack) {
    Box start = BoxAt(slot, from);
    // With equal rotations the end box is the start box shifted, which saves a second projection.
    Box end = from.getBasis() == to.getBasis()
                  ? Box{start.min + (to.getOrigin() - from.getOrigin()),
                        start.max + (to.getOrigin() - from.getOrigin())}
                  : BoxAt(slot, to);
    start.min.setMin(end.min);
    start.max.setMax(end.max);
    const btVector3 grow(slack, slack, slack);
    return {start.min - grow, start.max + grow};
}

void KinematicSweep::Run(const std::vector<ColliderSlot*>& kinematics,
                         const std::vector<ColliderSlot*>& dynamics, float step) {
    bodies_.clear();
    for (const ColliderSlot* slot : dynamics) {
        const btTransform& from = slot->object->getWorldTransform();
        btTransform to = from;
        to.setOrigin(from.getOrigin() + slot->object->getLinearVelocity() * step);
        const Box box = SweptBox(*slot, from, to, 0.005f);
        // The box is kept with its centre and half its diagonal, a sphere around the whole sweep
        // for the cheap test in FirstTouch.
        bodies_.push_back(
            {slot, box, (box.min + box.max) * 0.5f, ((box.max - box.min) * 0.5f).length()});
    }
    if (bodies_.empty()) {
        return;
    }
    for (ColliderSlot* slot : kinematics) {
        if (!slot->participates || !slot->moving) {
            continue;
        }
        const std::optional<btScalar> nearest = FirstTouch(*slot, step);
        if (nearest && *nearest < 1) {
            btTransform held;
            // Moves from the start pose with the step's own velocities for part of its time: 0.41
            // of a 0.02 s step is 0.0082 s. Velocity and colliderPose stay as they were, so the
            // contact still sees the full speed.
            btTransformUtil::integrateTransform(slot->pose, slot->object->getLinearVelocity(),
                                                slot->object->getAngularVelocity(), *nearest * step,
                                                held);
            slot->object->setWorldTransform(held);
        }
    }
}

std::optional<btScalar> KinematicSweep::FirstTouch(const ColliderSlot& slot, float step) const {
    // Only a collider whose sweep can reach a dynamic body's sweep is looked at closer:
    // most figures are far from the ball.
    const btVector3 from = slot.pose.getOrigin();
    const btVector3 to = slot.colliderPose.getOrigin();
    const btVector3 middle = (from + to) * 0.5f;
    // A sphere about the middle of the path that holds the whole sweep: radius 0.1 and a path of
    // 0.4 give 0.1 + 0.2 + 0.005 = 0.305.
    const btScalar reach = slot.outerRadius + 0.5f * (to - from).length() + 0.005f;
    const auto reaches = [&](const SweptBody& other) {
        const btScalar limit = reach + other.radius;
        // Colliders of the same body never stop each other.
        return other.slot->body != slot.body && (other.center - middle).length2() <= limit * limit;
    };
    if (std::none_of(bodies_.begin(), bodies_.end(), reaches)) {
        return std::nullopt;
    }
    const Box swept = SweptBox(slot, slot.pose, slot.colliderPose, 0.005f);
    std::optional<btScalar> nearest;
    for (const SweptBody& other : bodies_) {
        // A one-way collider that the body may pass through must not be held against it.
        if (!reaches(other) || !swept.Overlaps(other.box) || PassesThrough(slot, *other.slot)) {
            continue;
        }
        const auto fraction =
            KinematicImpact(slot, slot.pose, slot.colliderPose, *other.slot, step);
        // The earliest touch wins: of 0.6 and 0.3 the collider is held at 0.3, before it could run
        // through the nearer body.
        if (fraction && (!nearest || *fraction < *nearest)) {
            nearest = fraction;
        }
    }
    return nearest;
}

} // namespace engine
