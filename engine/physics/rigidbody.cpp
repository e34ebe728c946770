/*
 * Steers a body from game code, either straight through its Bullet object or through fields that
 * wait for one. Velocity and impulse calls refuse a non-finite argument or a kinematic body, then
 * have the world built, and only then look at carrier_ for a dynamic object. Position calls touch
 * just the transform and a flag.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/scene.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider_slot.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

// Null unless the carrier has a Bullet object in the dynamic role; callers then keep the change in
// velocity_ instead.
btRigidBody* DynamicObject(ColliderSlot* carrier) {
    return carrier && carrier->object && carrier->role == BodyRole::Dynamic ? carrier->object.get()
                                                                            : nullptr;
}

} // namespace

Rigidbody::~Rigidbody() {
    if (world_) {
        world_->Remove(*this);
    }
}

void Rigidbody::OnAttach() {
    world_ = &GetScene().System<PhysicsWorld>();
    world_->Add(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    mayTurnDynamic_ = true;
    world_->LayoutChanged();
    world_->EnsureBuilt(*this);
}

void Rigidbody::SettingsChanged() {
    if (carrier_) {
        carrier_->settingsChanged = true;
    }
}

glm::vec3 Rigidbody::Velocity() const {
    if (carrier_ && carrier_->object) {
        return ToGlm(carrier_->object->getLinearVelocity());
    }
    return velocity_;
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    if (!arguments_.Finite(&Owner(), PhysicsCall::SetVelocity, velocity) || isKinematic_) {
        return;
    }
    world_->EnsureBuilt(*this);
    if (btRigidBody* object = DynamicObject(carrier_)) {
        object->setLinearVelocity(ToBullet(velocity));
        // Bullet lets resting bodies sleep, and a new velocity alone does not wake one.
        object->activate(true);
    } else {
        velocity_ = velocity;
    }
}

glm::vec3 Rigidbody::Position() const {
    return GetTransform().Position();
}

void Rigidbody::SetPosition(glm::vec3 position) {
    if (!arguments_.Finite(&Owner(), PhysicsCall::SetPosition, position)) {
        return;
    }
    GetTransform().SetPosition(position);
    teleported_ = true;
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (!arguments_.Finite(&Owner(), PhysicsCall::AddForce, force) || isKinematic_) {
        return;
    }
    if (mode == ForceMode::Force) {
        // Forces add up here and wait for the step, so the world need not be built yet.
        pendingForce_ += force;
        return;
    }
    world_->EnsureBuilt(*this);
    if (btRigidBody* object = DynamicObject(carrier_)) {
        object->applyCentralImpulse(ToBullet(force));
        object->activate(true);
    } else if (mass_ > 0.0f) {
        // Without a dynamic object the impulse is turned into speed by hand: 6 newton-seconds on 2
        // kg add 3 m/s.
        velocity_ += force / mass_;
    }
}

} // namespace engine
