#pragma once

#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/math/ray.h"
#include "engine/physics/argument_check.h"
#include "engine/physics/collision.h"

namespace engine {

struct Mesh;
class PhysicsWorld;
class Rigidbody;
struct ColliderSlot;

// The geometry a collider asks the physics world for, in the object's own space
// before its scale. Read again after a setter changed it, and rebuilt when it differs.
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f}; // box: full size; sphere: x = radius; capsule: x = radius, y = height
    int axis = 1;         // capsule: 0 = x, 1 = y, 2 = z
    const Mesh* mesh = nullptr;
    unsigned meshVersion = 0;
    bool operator==(const ShapeDesc&) const = default;
};

// A shape on its object. With a dynamic rigid body on the same object it is that
// body's shape; on or below a kinematic body it follows its scene transform and
// hands its motion to the bodies it meets; with no body above it, it is static.
// Enabled state and the object's active state take effect at the next physics step.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // A trigger reports entry and exit and pushes nothing. It meets dynamic bodies and
    // the colliders of bodies that have been dynamic or were switched by code; two
    // colliders that only code has ever moved (static, or on an always-kinematic
    // body) never meet.
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger) {
        isTrigger_ = trigger;
        SettingsChanged();
    }
    // Every setter with a number refuses a value outside its range or not finite: the
    // call changes nothing and the first refusal of each call is logged with the value.

    // 0 or more; combined with the other side's by product, as Bullet does.
    float Friction() const { return friction_; }
    void SetFriction(float friction) {
        if (arguments_.InRange(&Owner(), PhysicsCall::SetFriction, friction, 0.0f)) {
            friction_ = friction;
            SettingsChanged();
        }
    }
    // 0 (no bounce) to 1, combined by product.
    float Restitution() const { return restitution_; }
    void SetRestitution(float restitution) {
        if (arguments_.InRange(&Owner(), PhysicsCall::SetRestitution, restitution, 0.0f, 1.0f)) {
            restitution_ = restitution;
            SettingsChanged();
        }
    }
    // A solid that lets dynamic bodies through while they move along this direction
    // (the object's own axes) and stops them otherwise; zero: solid from every side.
    glm::vec3 PassDirection() const { return passDirection_; }
    void SetPassDirection(glm::vec3 direction) {
        if (arguments_.Finite(&Owner(), PhysicsCall::SetPassDirection, direction)) {
            passDirection_ = direction;
            SettingsChanged();
        }
    }

    // The body this collider moves with: on its own object or the nearest above it;
    // nullptr for a static collider.
    Rigidbody* AttachedRigidbody() const;

    // Tests the ray against this collider alone, as it stands now, up to maxDistance
    // scene units. No hit for a disabled collider, an inactive object, a ray whose
    // direction is zero or a distance of 0; a ray or distance that is not finite, or a
    // negative distance, is refused and logged.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;

    template <class R> static void Reflect(R& r) {
        r.Field("isTrigger", &Collider::isTrigger_);
        r.Field("friction", &Collider::friction_);
        r.Field("restitution", &Collider::restitution_);
        r.Field("passDirection", &Collider::passDirection_);
    }

protected:
    void OnAttach() override;
    virtual ShapeDesc Describe() const = 0;
    // Every setter calls this, so the physics world reads the fields again at the next
    // step or ray and leaves unchanged colliders alone. Fields written without a setter
    // (the scene loader's) are read when the collider first takes part.
    void SettingsChanged();
    // Checks what the setters of the shapes are given.
    ArgumentCheck& Arguments() { return arguments_; }

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    bool isTrigger_ = false;
    float friction_ = 0.5f;
    float restitution_ = 0.0f;
    glm::vec3 passDirection_{0.0f};
    mutable ArgumentCheck arguments_; // a const ray cast may log a refusal
    std::unique_ptr<ColliderSlot> slot_;
};

} // namespace engine
