/*
 * Runs the scene's physics step and keeps the lists of registered colliders and bodies. A step
 * carries the scene's transforms into Bullet, simulates, writes dynamic poses back to the
 * transforms, then turns contacts into hook calls. The stages share the collider slots and must
 * keep their order, as each reads what earlier ones left there. Hooks run last, so they see the
 * poses the step ended with.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world_state.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), bullet_(std::make_unique<Bullet>()) {}

// Colliders and bodies unregister before the systems go, so nothing is left here.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider& collider) {
    // The collider owns its slot; the world keeps a plain pointer, which Remove must take out
    // before the slot is destroyed.
    collider.slot_ = std::make_unique<ColliderSlot>(collider, collider.GetTransform(), nextId_++);
    colliders_.push_back(collider.slot_.get());
    layoutChanged_ = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderSlot* slot = collider.slot_.get();
    Extract(*slot);
    bullet_->contacts.Forget(*slot);
    std::erase(colliders_, slot);
    layoutChanged_ = true;
    // A carrier is a plain pointer to a slot, so one left set would dangle once the collider lets
    // go of its slot.
    for (Rigidbody* body : bodies_) {
        if (body->carrier_ == slot) {
            body->carrier_ = nullptr;
        }
    }
}

void PhysicsWorld::Add(Rigidbody& body) {
    bodies_.push_back(&body);
    layoutChanged_ = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
    std::erase(bodies_, &body);
    layoutChanged_ = true;
    for (ColliderSlot* slot : colliders_) {
        if (slot->body == &body) {
            slot->body = nullptr;
        }
    }
}

// The walk starts at the collider's own object and goes up, so the nearest body wins: a collider
// on a wheel with its own body belongs to the wheel, not to the car above it.
Rigidbody* PhysicsWorld::BodyAbove(const Collider& collider) const {
    for (const Transform* t = &collider.GetTransform(); t; t = t->Parent()) {
        for (Rigidbody* body : bodies_) {
            if (&body->Owner() == &t->Owner()) {
                return body;
            }
        }
    }
    return nullptr;
}

// Runs before Sync so the sync picks up the new position. Each target is used once and then
// cleared.
void PhysicsWorld::ApplyMoveTargets() {
    for (Rigidbody* body : bodies_) {
        if (body->moveTarget_) {
            body->Owner().GetTransform().SetPosition(*body->moveTarget_);
            body->moveTarget_.reset();
        }
    }
}

void PhysicsWorld::PhysicsStep(float step) {
    // Written as a negation so that a NaN step is turned away as well as 0 and negative ones.
    if (!(step > 0.0f)) {
        return;
    }
    if (!times_) {
        Step(step);
        return;
    }
    // This span covers all of Step, hooks included, while the simulation time covers just Bullet's
    // call.
    const auto start = std::chrono::steady_clock::now();
    Step(step);
    times_->step += std::chrono::steady_clock::now() - start;
    ++times_->steps;
}

void PhysicsWorld::Step(float step) {
    ApplyMoveTargets();
    Sync(step);
    // The lists are filled from inWorld, role and participates, so they are drawn after the sync
    // has settled those.
    RefreshLists();
    StartDynamics();
    bullet_->kinematicSweep.Run(bullet_->kinematics, bullet_->dynamics, step);
    Simulate(step);
    FinishStep();
    bullet_->contacts.Update(bullet_->dispatcher, bullet_->swept, bullet_->events);
    Dispatch();
}

// Notes where each dynamic body starts the step and hands it the forces gathered since
// the last one.
void PhysicsWorld::StartDynamics() {
    for (ColliderSlot* slot : bullet_->moving) {
        if (slot->role == BodyRole::Dynamic) {
            slot->startVelocity = slot->object->getLinearVelocity();
            // The start pose serves twice later: as the beginning of the trigger sweep in
            // Simulate, and as the pose NonFiniteGuard falls back to in FinishStep.
            slot->pose = slot->object->getWorldTransform();
            slot->turnedSincePose = true;
        }
    }
    for (Rigidbody* body : bodies_) {
        ColliderSlot* carrier = body->carrier_;
        if (carrier && carrier->inWorld && carrier->role == BodyRole::Dynamic &&
            body->pendingForce_ != glm::vec3(0.0f)) {
            carrier->object->applyCentralForce(ToBullet(body->pendingForce_));
            // Bullet does not wake a sleeping body when a force is applied, so without this the
            // push would have no effect.
            carrier->object->activate(true);
        }
        // Cleared even when no force was applied, so pushes on a kinematic or absent body are
        // dropped rather than saved up for later.
        body->pendingForce_ = glm::vec3(0.0f);
    }
}

void PhysicsWorld::Simulate(float step) {
    if (times_) {
        const auto start = std::chrono::steady_clock::now();
        // With 0 substeps Bullet advances once by exactly this step, with no time accumulator or
        // interpolation of its own.
        bullet_->world.stepSimulation(step, 0, step);
        times_->simulation += std::chrono::steady_clock::now() - start;
    } else {
        bullet_->world.stepSimulation(step, 0, step);
    }
    RestoreFastBounces(bullet_->world);
    // Cleared even when there are no triggers, since Step passes this list to the contacts either
    // way.
    bullet_->swept.clear();
    if (!bullet_->triggers.empty()) {
        for (ColliderSlot* slot : bullet_->dynamics) {
            SweepTriggers(*slot, slot->pose, bullet_->triggers, *bullet_->world.getPairCache(),
                          bullet_->swept);
        }
    }
}

void PhysicsWorld::RefreshLists() {
    if (!bullet_->listsStale) {
        return;
    }
    bullet_->listsStale = false;
    bullet_->kinematics.clear();
    bullet_->dynamics.clear();
    bullet_->moving.clear();
    bullet_->triggers.clear();
    // A slot may land in several lists: a dynamic trigger that participates goes into moving and
    // triggers but not dynamics. Walking colliders_ keeps registration order in each list.
    for (ColliderSlot* slot : colliders_) {
        if (!slot->inWorld) {
            continue;
        }
        if (slot->role == BodyRole::Kinematic) {
            bullet_->kinematics.push_back(slot);
        }
        if (slot->role == BodyRole::Dynamic && slot->participates && !slot->trigger) {
            bullet_->dynamics.push_back(slot);
        }
        if (slot->role != BodyRole::Static) {
            bullet_->moving.push_back(slot);
        }
        if (slot->trigger && slot->participates) {
            bullet_->triggers.push_back(slot);
        }
    }
}

void PhysicsWorld::FinishStep() {
    for (ColliderSlot* slot : bullet_->handedOver) {
        if (slot->inWorld && slot->role == BodyRole::Kinematic) {
            btRigidBody& object = *slot->object;
            // The sweep may have left the object at its first touch, so it is put at the
            // collider's real pose. Both transforms are set because Bullet measures a kinematic
            // body's velocity between them.
            object.setWorldTransform(slot->colliderPose);
            object.setInterpolationWorldTransform(slot->colliderPose);
            slot->pose = slot->colliderPose;
            slot->turnedSincePose = false;
            slot->fresh = false;
        }
    }
    bullet_->handedOver.clear();
    for (ColliderSlot* slot : bullet_->moving) {
        if (slot->role != BodyRole::Dynamic) {
            continue;
        }
        btRigidBody& object = *slot->object;
        // Relies on a slot with the Dynamic role having its body set.
        Rigidbody& body = *slot->body;
        if (!nonFinite_.Check(object, slot->pose, body.Name())) {
            continue; // the scene keeps the last good pose
        }
        const btTransform& pose = object.getWorldTransform();
        const glm::quat rotation = ToGlm(pose.getRotation());
        Transform& transform = body.Owner().GetTransform();
        // Bullet's origin sits at the shape's center, so the scaled, rotated center is taken off.
        // With center (0, 1, 0), scale 2, no rotation and the object at (5, 7, 0), the transform
        // goes to (5, 5, 0).
        transform.SetPosition(ToGlm(pose.getOrigin()) -
                              rotation * (slot->objectScale * slot->desc.center));
        transform.SetRotation(rotation);
        // Read back after both setters, so the kept values equal what the transform now holds,
        // rounding under a parent included.
        body.writtenPosition_ = transform.LocalPosition();
        body.writtenRotation_ = transform.LocalRotation();
        body.poseWritten_ = true;
    }
    for (Rigidbody* body : bodies_) {
        body->teleported_ = false;
    }
}

void PhysicsWorld::Dispatch() {
    std::vector<ContactEvent> events;
    // Hooks may cause new events; taking the list out first keeps those from disturbing the walk
    // below.
    events.swap(bullet_->events);
    using Kind = ContactEvent::Kind;
    const auto deliver = [](const ContactEvent& event, SceneObject& object) {
        // By index: a hook may add components to the object.
        const auto& components = object.Components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component& component = *components[i];
            // Tested just before each call, so a component that an earlier hook disabled gets
            // nothing.
            if (!component.IsActiveAndEnabled()) {
                continue;
            }
            switch (event.kind) {
            case Kind::TriggerEntry:
                component.OnTriggerEntry(*event.contact.other);
                break;
            case Kind::TriggerExit:
                component.OnTriggerExit(*event.contact.other);
                break;
            case Kind::CollisionEntry:
                component.OnCollisionEntry(event.contact);
                break;
            case Kind::CollisionStay:
                component.OnCollisionStay(event.contact);
                break;
            case Kind::CollisionExit:
                component.OnCollisionExit(event.contact);
                break;
            }
        }
    };
    for (const ContactEvent& event : events) {
        deliver(event, event.self->Owner());
        // The collider's object hears first, then the body's. When they are the same object the
        // second call is skipped, so no hook runs twice for one event.
        if (event.bodyObject && event.bodyObject != &event.self->Owner()) {
            deliver(event, *event.bodyObject);
        }
    }
    events.clear();
    // Swapped back only when the hooks added nothing, or their new events would be lost with the
    // local vector.
    if (bullet_->events.empty()) {
        bullet_->events.swap(events); // keep the capacity
    }
}

} // namespace engine
