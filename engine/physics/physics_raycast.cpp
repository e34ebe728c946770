/*
 * Answers ray queries, either for the nearest collider in the world or against one given collider.
 * Both paths turn the ray into a checked segment, sync Bullet with the scene, then cast. The world
 * query lets Bullet find candidates and filters them by layer; the single query solves spheres,
 * boxes and capsules in the shape's own frame and hands other shapes to Bullet. Hits come back in
 * world space with distances in scene units.
 */
#include <cmath>
#include <optional>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <glm/geometric.hpp>
#include <glm/gtx/component_wise.hpp>

#include "engine/physics/bullet_math.h"
#include "engine/physics/shape_rays.h"
#include "engine/physics/world_state.h"

namespace engine {

namespace {

// Bullet's default ray against a convex shape is approximate: it reports hits a few
// millimetres outside a rod's capsule and misplaces the point, so a finger beside a
// rod took it. Its GJK cast is exact to well under a millimetre.
constexpr unsigned kExactConvexRays = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

class LayerRayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    LayerRayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask)
        : ClosestRayResultCallback(from, to), mask_(mask) {
        m_flags |= kExactConvexRays;
    }

    // The base class's test is not called, so Bullet's own filter groups play no part in a world
    // ray. With a mask of 4 (binary 100), layer 2 shifts to 1 and passes, while layer 3 shifts to
    // 0 and is skipped.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ColliderSlot* slot =
            SlotOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return slot && slot->participates && ((mask_ >> slot->collider.Owner().Layer()) & 1u) != 0;
    }

private:
    std::uint32_t mask_;
};

struct Segment {
    btVector3 from;
    btVector3 to;
    glm::vec3 unit; // along the ray
};

// The stretch of the ray a cast looks along; nothing for a ray that can hit nothing
// or that the check refused.
std::optional<Segment> SegmentOf(const Ray& ray, float maxDistance, ArgumentCheck& check,
                                 const SceneObject* where, PhysicsCall call) {
    // The check comes first, so a ray that is not finite is refused even when maxDistance is 0;
    // the two tests after it drop valid rays that can hit nothing.
    if (!check.Ray(where, call, ray, maxDistance) || maxDistance == 0.0f ||
        ray.direction == glm::vec3(0.0f)) {
        return std::nullopt;
    }
    // Squaring overflows for components near 1e30 and underflows to 0 near 1e-30, and both cases
    // take the second branch. There (3e30, 4e30, 0) is first divided to (0.75, 1, 0), then
    // normalized to (0.6, 0.8, 0).
    const float length = glm::length(ray.direction);
    // A direction too long to square is still a direction.
    const glm::vec3 unit =
        std::isfinite(length) && length > 0.0f
            ? ray.direction / length
            : glm::normalize(ray.direction / glm::compMax(glm::abs(ray.direction)));
    return Segment{ToBullet(ray.origin), ToBullet(ray.origin + unit * maxDistance), unit};
}

RaycastHit HitOf(Collider& collider, const btCollisionWorld::ClosestRayResultCallback& callback,
                 float maxDistance) {
    // The fraction counts along a segment exactly maxDistance long, so 0.25 of a 40 unit ray is a
    // distance of 10.
    return {&collider, ToGlm(callback.m_hitPointWorld),
            glm::normalize(ToGlm(callback.m_hitNormalWorld)),
            callback.m_closestHitFraction * maxDistance};
}

// The shapes a touch meets are tested exactly in their own frame, far cheaper than a
// convex cast; a mesh goes to Bullet.
bool HasExactRay(const btCollisionShape& shape) {
    // Keep this list equal to the cases in ExactHit: a type accepted here but absent there would
    // come back as a miss.
    const int type = shape.getShapeType();
    return type == SPHERE_SHAPE_PROXYTYPE || type == BOX_SHAPE_PROXYTYPE ||
           type == CAPSULE_SHAPE_PROXYTYPE;
}

std::optional<ShapeHit> ExactHit(const btCollisionShape& shape, const btTransform& pose,
                                 const Segment& segment, float maxDistance) {
    // The point needs the whole inverse pose, the direction just the inverse rotation, which is
    // the transpose. Neither changes lengths, so a distance found in the shape's frame holds in
    // the world too.
    const glm::vec3 origin = ToGlm(pose.invXform(segment.from));
    const glm::vec3 direction = ToGlm(pose.getBasis().transpose() * ToBullet(segment.unit));
    switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
        return RaySphere(origin, direction, maxDistance,
                         static_cast<const btSphereShape&>(shape).getRadius());
    case BOX_SHAPE_PROXYTYPE:
        return RayBox(origin, direction, maxDistance,
                      ToGlm(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin()));
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        return RayCapsule(origin, direction, maxDistance, capsule.getRadius(),
                          capsule.getHalfHeight(), capsule.getUpAxis());
    }
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance,
                                                std::uint32_t layerMask) {
    const std::optional<Segment> segment =
        SegmentOf(ray, maxDistance, arguments_, nullptr, PhysicsCall::WorldRaycast);
    if (!segment) {
        return std::nullopt;
    }
    // A step of 0 places the objects without handing kinematic motion over.
    Sync(0.0f);
    LayerRayCallback callback(segment->from, segment->to, layerMask);
    bullet_->world.rayTest(segment->from, segment->to, callback);
    if (!callback.hasHit()) {
        return std::nullopt;
    }
    // SlotOf needs no null test here, because needsCollision turned away objects without a slot.
    return HitOf(SlotOf(callback.m_collisionObject)->collider, callback, maxDistance);
}

std::optional<RaycastHit> PhysicsWorld::RaycastOne(const Collider& collider, const Ray& ray,
                                                   float maxDistance) {
    const std::optional<Segment> segment = SegmentOf(
        ray, maxDistance, collider.arguments_, &collider.Owner(), PhysicsCall::ColliderRaycast);
    if (!segment) {
        return std::nullopt;
    }
    ColliderSlot& slot = *collider.slot_;
    // Shapes and objects are built lazily, so the sync must come before participates, shape or
    // pose is read.
    SyncForQuery(slot);
    if (!slot.participates) {
        return std::nullopt;
    }
    if (HasExactRay(*slot.shape)) {
        const btTransform& pose = slot.object->getWorldTransform();
        const std::optional<ShapeHit> hit = ExactHit(*slot.shape, pose, *segment, maxDistance);
        if (!hit) {
            return std::nullopt;
        }
        return RaycastHit{&slot.collider, ToGlm(segment->from) + segment->unit * hit->distance,
                          ToGlm(pose.getBasis() * ToBullet(hit->normal)), hit->distance};
    }
    btCollisionWorld::ClosestRayResultCallback callback(segment->from, segment->to);
    callback.m_flags |= kExactConvexRays;
    btTransform fromPose = btTransform::getIdentity();
    btTransform toPose = btTransform::getIdentity();
    fromPose.setOrigin(segment->from);
    toPose.setOrigin(segment->to);
    // This goes straight to the one object, so no layer mask applies to it.
    btCollisionWorld::rayTestSingle(fromPose, toPose, slot.object.get(), slot.shape.get(),
                                    slot.object->getWorldTransform(), callback);
    if (!callback.hasHit()) {
        return std::nullopt;
    }
    return HitOf(slot.collider, callback, maxDistance);
}

} // namespace engine
