/*
 * Ties a collider to its scene's physics world: attaching registers it, destruction removes it,
 * and body and ray queries are forwarded there, so they need an attached collider.
 */
#include "engine/physics/collider.h"

#include "engine/core/scene.h"
#include "engine/physics/collider_slot.h"
#include "engine/physics/physics_world.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    if (world_) {
        world_->Remove(*this);
    }
}

void Collider::OnAttach() {
    world_ = &GetScene().System<PhysicsWorld>();
    world_->Add(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    return world_->BodyAbove(*this);
}

void Collider::SettingsChanged() {
    // Without a slot there is nothing to flag; a new slot starts with settingsChanged true.
    if (slot_) {
        slot_->settingsChanged = true;
    }
}

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) const {
    return world_->RaycastOne(*this, ray, maxDistance);
}

} // namespace engine
