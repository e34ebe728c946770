#pragma once

#include "engine/physics/collider.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

namespace engine {

class Rigidbody;

enum class BodyRole : std::uint8_t { Static, Kinematic, Dynamic };

// The physics world's record of one collider: its Bullet shape and object and what
// they were built from. Owned by the collider, kept up to date by the world.
struct ColliderSlot {
    ColliderSlot(Collider& owner, std::uint64_t order) : collider(owner), id(order) {}

    Collider& collider;
    const std::uint64_t id; // registration order: the sort key of contact pairs

    // Resolved at every sync.
    Rigidbody* body = nullptr;
    BodyRole role = BodyRole::Static;
    bool trigger = false;
    bool participates = false; // enabled, active and with a usable shape: may touch things

    // What the object sits in the world as; a change means taking it out and back in.
    bool inWorld = false;
    BodyRole insertedRole = BodyRole::Static;
    bool insertedTrigger = false;
    bool insertedParticipates = false;

    // The shape and what it was built from.
    bool built = false;
    ShapeDesc desc;
    glm::vec3 scale{1.0f};
    bool convex = false;
    std::unique_ptr<btTriangleMesh> triangles; // what a triangle shape refers to
    std::unique_ptr<btCollisionShape> shape;
    bool shapeValid = false;
    float innerRadius = 0.0f; // smallest half-extent: the scale of continuous detection
    float outerRadius = 0.0f; // bounding sphere about the pose's origin
    float appliedMass = 0.0f;
    float requestedMass = 1.0f;

    std::unique_ptr<btRigidBody> object;
    // Object scale of the last sync, to turn the shape's pose back into the object's.
    glm::vec3 objectScale{1.0f};

    // Kinematic motion of the current step: from pose (where the last step left it)
    // to target. fresh: no pose to move from yet.
    btTransform pose = btTransform::getIdentity();
    btTransform target = btTransform::getIdentity();
    bool fresh = true;
    // Velocity at the start of the step, for the relative velocity of contacts.
    btVector3 startVelocity{0, 0, 0};
};

inline ColliderSlot* SlotOf(const btCollisionObject* object) {
    return object ? static_cast<ColliderSlot*>(object->getUserPointer()) : nullptr;
}

} // namespace engine
