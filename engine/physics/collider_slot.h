#pragma once

#include <cstdint>
#include <memory>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/pose_cache.h"

namespace engine {

class Rigidbody;
class Transform;

enum class BodyRole : std::uint8_t { Static, Kinematic, Dynamic };

// How an object sits in Bullet's world: flags and filters are set from it when the object
// goes in, so a change means taking it out and back in.
struct Placement {
    BodyRole role = BodyRole::Static;
    bool trigger = false;
    bool participates = false;
    bool switchable = false;
    bool operator==(const Placement&) const = default;
};

// The physics world's record of one collider: its Bullet shape and object and what
// they were built from. Owned by the collider, kept up to date by the world. What every
// step and every pair test reads comes first, then what a moving collider's step reads,
// then what only a rebuild reads: a step over colliders that did not change should
// touch a cache line or two of each.
//
// The flags and the states they may be in together:
// - Build: !built before the first sync (no shape, no object); built with an object
//   once a valid shape was made; built without shape or object when the last shape
//   asked for was broken (logged). `object` alone tells the last two apart.
// - World: inWorld implies an object; `inserted` holds only while inWorld, and differs
//   from CurrentPlacement() only between a setter and the next sync, which takes the
//   object out and back in. participates implies an object and !leftOut; a dynamic
//   body stays in the world while its collider is disabled, with participates false.
// - Caches: worldKnown, poseKnown and passKnown each say that `world`, `colliderPose`
//   and `passDirection` hold; a false one is composed again at the next look.
// - Chain: chainChanged is set from the scene's changed poses before each look and
//   cleared when the pose is read; chainDeep keeps it set.
// - Kinematic motion (role Kinematic only; ignored otherwise): fresh means no pose to
//   move from, so the next step starts at rest where it stands. moving means the last
//   step handed it a speed. placedForQuery means a query moved it after that step.
//   Any of them makes the next step look at it even when its transform stayed; moving
//   and placedForQuery may hold together, fresh overrides both.
struct ColliderSlot {
    ColliderSlot(Collider& owner, const Transform& place, std::uint64_t order)
        : collider(owner), transform(place), id(order) {}

    Placement CurrentPlacement() const { return {role, trigger, participates, switchable}; }

    Collider& collider;
    const Transform& transform; // the collider's own
    // Resolved at every full sync (see PhysicsWorld::Sync).
    Rigidbody* body = nullptr;
    std::unique_ptr<btRigidBody> object;
    const std::uint64_t id; // registration order: the sort key of contact pairs
    BodyRole role = BodyRole::Static;
    bool trigger = false;
    bool participates = false; // enabled, active and with a usable shape: may touch things
    bool switchable = false;   // its body may be dynamic (Rigidbody::mayTurnDynamic_)
    bool leftOut = false;      // past the world's bound on colliders or dynamic bodies
    // Set by the collider's and its body's setters: the next sync reads every field.
    bool settingsChanged = true;
    bool inWorld = false;
    bool worldKnown = false;
    bool poseKnown = false;
    bool passKnown = false;
    // Kinematic motion of the current step: from pose (where the last step left it)
    // to colliderPose.
    bool fresh = true;
    bool moving = false;
    bool placedForQuery = false;
    // A transform on its chain was set since the last look (always, for a chain too deep
    // for the pose cache): only then can its pose have changed.
    bool chainChanged = true;
    bool chainDeep = false;
    float outerRadius = 0.0f; // bounding sphere about the pose's origin

    // The world pose of the collider's object: composed from the pose below its body
    // and the body's own, or from the whole chain without a body.
    PoseCache local;
    std::uint64_t bodySerial = 0; // the body's pose it was composed with
    // The collider's offset from its body's position, kept while the body only shifts.
    std::uint64_t bodyTurns = 0;
    glm::vec3 bodyOffset{0.0f};
    ChainPose world;

    // The object's world rotation and scale at the last sync and the collider pose made
    // from its pose.
    glm::quat objectRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 objectScale{1.0f};
    glm::vec3 scale{1.0f};        // the scale the shape was built for
    glm::vec3 centerOffset{0.0f}; // from the object's origin to the shape's centre
    // False while colliderPose has kept pose's rotation since pose was taken from it: a
    // kinematic step then needs no rotation compared.
    bool turnedSincePose = true;
    // The shape and what it was built from.
    ShapeDesc desc;
    btTransform colliderPose = btTransform::getIdentity();
    // Where the last step left a kinematic collider; for a dynamic body, where the
    // current step started.
    btTransform pose = btTransform::getIdentity();
    // Velocity at the start of the step, for the relative velocity of contacts.
    btVector3 startVelocity{0, 0, 0};
    // The collider's pass direction in world axes, unit length; zero when it has none.
    btVector3 passDirection{0, 0, 0};
    // Half-size of the shape's bounding box in its own frame, about localCenter.
    btVector3 localHalfExtents{0, 0, 0};
    btVector3 localCenter{0, 0, 0};

    Placement inserted;
    bool built = false;
    bool convex = false;                       // the shape was built as a hull
    std::unique_ptr<btTriangleMesh> triangles; // what a triangle shape refers to
    std::unique_ptr<btCollisionShape> shape;
    float innerRadius = 0.0f; // smallest half-extent: the scale of continuous detection
    float requestedMass = 1.0f;
    glm::vec3 passLocal{0.0f}; // the collider's own pass direction it was made from
};

inline ColliderSlot* SlotOf(const btCollisionObject* object) {
    return object ? static_cast<ColliderSlot*>(object->getUserPointer()) : nullptr;
}

// The Bullet object's user index marks a one-way solid, so the per-pair test can skip
// every other pair without touching their slots.
constexpr int kOneWayMark = 1;

// True when one of the two is a one-way solid and the other a dynamic body moving
// through it along its pass direction: the pair then pushes nothing and is no contact.
bool PassesThrough(const ColliderSlot& a, const ColliderSlot& b);

} // namespace engine
