/*
 * Keeps each collider's world pose current and carries it to its Bullet object. RefreshPose
 * composes slot.world and reports whether it changed; SyncPose turns that into colliderPose and
 * hands it to the placement that fits the slot's role. RefreshPose has to run first in a look,
 * because everything after it reads slot.world. The slot's flags carry state between looks, so
 * that an unchanged pose costs only a few comparisons.
 */
#include <LinearMath/btTransformUtil.h>
#include <glm/geometric.hpp>

#include "engine/physics/bullet_math.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world_state.h"

namespace engine {

bool PhysicsWorld::RefreshPose(ColliderSlot& slot) {
    const Transform& transform = slot.transform;
    Rigidbody* body = slot.body;
    if (!body) {
        // Refresh stands first so that it runs even when worldKnown is false; the other way round
        // the cache would miss this look.
        if (slot.local.Refresh(transform, nullptr) || !slot.worldKnown) {
            slot.world = slot.local.Get();
            slot.worldKnown = true;
            return true;
        }
        return false;
    }
    // The body's pose is composed once for all the colliders that move with it.
    const Transform& top = body->GetTransform();
    // looks_ goes up with every look, so the first collider of a body refreshes the body's pose
    // and the others reuse it.
    if (body->poseLook_ != looks_) {
        body->pose_.Refresh(top, nullptr);
        body->poseLook_ = looks_;
    }
    // A collider on the body's own object has no pose of its own below the body; it takes the
    // body's as it is and leaves slot.local alone.
    const bool own = &transform == &top;
    const bool below = !own && slot.local.Refresh(transform, &top);
    // The serial is compared, not the result of the body's Refresh: another collider may have
    // refreshed the body earlier in this look, and this slot must still notice.
    if (!below && slot.worldKnown && slot.bodySerial == body->pose_.Serial()) {
        return false;
    }
    slot.bodySerial = body->pose_.Serial();
    const ChainPose& bodyPose = body->pose_.Get();
    if (own) {
        slot.world = bodyPose;
    } else if (!below && slot.worldKnown && slot.bodyTurns == body->pose_.Turns()) {
        // A rod sliding without turning carries its figures by the same offsets.
        slot.world.position = bodyPose.position + slot.bodyOffset;
    } else {
        // Kept for later slides: with an offset of (1, 0, 0), a body that shifts to (0, 0, 2) puts
        // this collider at (1, 0, 2), and its rotation and scale stand. A new body cannot meet an
        // old offset, since SyncAll clears worldKnown.
        slot.bodyOffset = Offset(bodyPose, slot.local.Get().position);
        slot.bodyTurns = body->pose_.Turns();
        slot.world = Compose(bodyPose, slot.local.Get());
    }
    slot.worldKnown = true;
    return true;
}

void PhysicsWorld::SyncPose(ColliderSlot& slot, float step, bool moved, bool rebuilt) {
    if (rebuilt || moved || !slot.poseKnown) {
        ComposeColliderPose(slot, rebuilt);
    }
    // Checked after the pose is composed, because a turn found there clears passKnown.
    if (!slot.passKnown) {
        RefreshPassDirection(slot);
    }
    switch (slot.role) {
    case BodyRole::Static:
        PlaceStatic(slot);
        break;
    case BodyRole::Kinematic:
        // A step of zero means a look between steps, from EnsureBuilt or SyncForQuery. It also
        // keeps HandOverMotion from dividing by zero.
        if (step <= 0.0f) {
            PlaceForQuery(slot);
        } else {
            HandOverMotion(slot, step);
        }
        break;
    case BodyRole::Dynamic:
        PlaceDynamic(slot, rebuilt);
        break;
    }
}

void PhysicsWorld::ComposeColliderPose(ColliderSlot& slot, bool rebuilt) {
    const ChainPose& world = slot.world;
    // Most colliders slide without turning and sit on their object's origin.
    const bool turned = !slot.poseKnown || world.rotation != slot.objectRotation;
    if (turned) {
        slot.colliderPose.setRotation(ToBullet(world.rotation));
        slot.turnedSincePose = true;
        slot.objectRotation = world.rotation;
        // A zero direction stays zero under any rotation, so only a one-way collider has to turn
        // its direction again.
        slot.passKnown = slot.passKnown && slot.collider.passDirection_ == glm::vec3(0.0f);
    }
    // Scale applies before rotation: centre (0, 1, 0) at scale 2, turned 90 degrees about z, gives
    // (-2, 0, 0). A rebuild counts too, since it may have brought a new centre.
    if (turned || rebuilt || world.scale != slot.objectScale) {
        slot.centerOffset = world.rotation * (world.scale * slot.desc.center);
    }
    slot.objectScale = world.scale;
    slot.colliderPose.setOrigin(ToBullet(
        slot.desc.center == glm::vec3(0.0f) ? world.position : world.position + slot.centerOffset));
    slot.poseKnown = true;
}

void PhysicsWorld::RefreshPassDirection(ColliderSlot& slot) {
    const glm::vec3 local = slot.collider.passDirection_;
    const glm::vec3 pass = slot.world.rotation * local;
    // Normalizing a zero vector would give NaN, so no direction stays a plain zero, which also
    // takes the one-way mark off the object below.
    slot.passDirection =
        glm::length(pass) > 0.0f ? ToBullet(glm::normalize(pass)) : btVector3(0, 0, 0);
    slot.object->setUserIndex(slot.passDirection.isZero() ? 0 : kOneWayMark);
    slot.passLocal = local;
    slot.passKnown = true;
}

void PhysicsWorld::PlaceStatic(ColliderSlot& slot) {
    btRigidBody& object = *slot.object;
    slot.startVelocity.setZero();
    if (!SamePose(object.getWorldTransform(), slot.colliderPose)) {
        object.setWorldTransform(slot.colliderPose);
        object.setInterpolationWorldTransform(slot.colliderPose);
        // Outside the world the object has no broadphase proxy whose box could be updated.
        if (slot.inWorld) {
            bullet_->world.updateSingleAabb(&object);
        }
    }
}

// A query sees a kinematic collider where its transform is now.
void PhysicsWorld::PlaceForQuery(ColliderSlot& slot) {
    btRigidBody& object = *slot.object;
    if (!SamePose(object.getWorldTransform(), slot.colliderPose)) {
        object.setWorldTransform(slot.colliderPose);
        if (slot.inWorld) {
            bullet_->world.updateSingleAabb(&object);
        }
    }
    // slot.pose is left alone, so the next step can put the object back where the last one left
    // it; this flag asks HandOverMotion to do so.
    slot.placedForQuery = true;
}

// A step sees a kinematic collider where the step starts, as it sees the dynamic
// bodies, moving with the speed that reaches its target.
void PhysicsWorld::HandOverMotion(ColliderSlot& slot, float step) {
    btRigidBody& object = *slot.object;
    const btTransform& pose = slot.colliderPose;
    btVector3 linear(0, 0, 0);
    btVector3 angular(0, 0, 0);
    // In these cases there is no earlier pose to move from. Start and target become the same and
    // both speeds stay zero, so a teleport does not strike bodies on its way.
    const bool restart = slot.fresh || !slot.inWorld || slot.body->teleported_;
    if (restart) {
        slot.pose = pose;
    } else if (!slot.turnedSincePose || slot.pose.getBasis() == pose.getBasis()) {
        // Without a turn the speed is just distance over time: 0.1 units in a step of 0.02 s gives
        // 5 units per second.
        linear = (pose.getOrigin() - slot.pose.getOrigin()) / step;
    } else {
        btTransformUtil::calculateVelocity(slot.pose, pose, step, linear, angular);
    }
    // The last step left it at its pose; only a restart or a query moved it since.
    if (restart || slot.placedForQuery) {
        object.setWorldTransform(slot.pose);
        object.setInterpolationWorldTransform(slot.pose);
    }
    object.setLinearVelocity(linear);
    object.setAngularVelocity(angular);
    slot.startVelocity = linear;
    // Makes Update come back next step even if the transform then stays still, so that the speed
    // is set to zero again.
    slot.moving = !linear.isZero() || !angular.isZero();
    slot.placedForQuery = false;
    bullet_->handedOver.push_back(&slot);
}

// A dynamic body is placed only where someone other than the world wrote its pose.
void PhysicsWorld::PlaceDynamic(ColliderSlot& slot, bool rebuilt) {
    btRigidBody& object = *slot.object;
    Rigidbody& body = *slot.body;
    const Transform& transform = slot.transform;
    // Local values are compared with those last recorded as written. A match means the world's own
    // result is still in the transform, and placing the body again would disturb its motion.
    const bool written = body.poseWritten_ && transform.LocalPosition() == body.writtenPosition_ &&
                         transform.LocalRotation() == body.writtenRotation_;
    if (rebuilt || !written) {
        object.setWorldTransform(slot.colliderPose);
        object.setInterpolationWorldTransform(slot.colliderPose);
        // Wakes a sleeping body, which would otherwise hang where it was put.
        object.activate(true);
        if (slot.inWorld) {
            bullet_->world.updateSingleAabb(&object);
        }
        // Recorded so that the next sync takes this pose as known and does not place the body
        // again.
        body.writtenPosition_ = transform.LocalPosition();
        body.writtenRotation_ = transform.LocalRotation();
        body.poseWritten_ = true;
    }
}

} // namespace engine
