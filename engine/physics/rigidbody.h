#pragma once

#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/physics/argument_check.h"
#include "engine/physics/pose_cache.h"

namespace engine {

class Collider;
class PhysicsWorld;
struct ColliderSlot;

enum class ForceMode {
    Force,  // newtons, acting through the next physics step: dv = F * step / mass
    Impulse // newton-seconds, at once: dv = J / mass
};

// A physical body. A dynamic body (the default) is moved by gravity, forces and
// contacts and is shaped by the first collider on its own object; its pose is
// written back to its transform after each step. A kinematic body moves only where
// code puts it, and its colliders (on its object and below it) push dynamic bodies
// with the speed of that motion. The enabled flag has no effect.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    // Every setter below refuses a value outside its range or not finite: the call
    // changes nothing and the first refusal of each call is logged with the value.

    // Kilograms, above 0; a non-positive mass from the scene file is logged and 1 is used.
    float Mass() const { return mass_; }
    void SetMass(float mass) {
        if (arguments_.InRange(&Owner(), PhysicsCall::SetMass, mass, 0.0f, ArgumentCheck::kNoLimit,
                               true)) {
            mass_ = mass;
            SettingsChanged();
        }
    }
    // Takes effect at once. A body that turns dynamic keeps the speed of its last
    // kinematic motion.
    bool IsKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    // Fraction of the linear velocity lost per second, 0..1.
    float Drag() const { return drag_; }
    void SetDrag(float drag) {
        if (arguments_.InRange(&Owner(), PhysicsCall::SetDrag, drag, 0.0f, 1.0f)) {
            drag_ = drag;
            SettingsChanged();
        }
    }
    // Rolling friction coefficient against the surfaces the body rolls on (metres), 0 or
    // more.
    float RollingResistance() const { return rollingResistance_; }
    void SetRollingResistance(float resistance) {
        if (arguments_.InRange(&Owner(), PhysicsCall::SetRollingResistance, resistance, 0.0f)) {
            rollingResistance_ = resistance;
            SettingsChanged();
        }
    }

    // m/s. Setting it has no effect on a kinematic body.
    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);

    // The world position of the body's object.
    glm::vec3 Position() const;
    // Teleports: the body is put there at once, hands no motion to what it touches,
    // and a dynamic body keeps its velocity.
    void SetPosition(glm::vec3 position);
    // The body reaches the target world position during the next physics step and
    // pushes what it meets with the speed that takes. For a dynamic body it is a
    // teleport at the start of that step.
    void MovePosition(glm::vec3 target) {
        if (arguments_.Finite(&Owner(), PhysicsCall::MovePosition, target)) {
            moveTarget_ = target;
        }
    }

    // Ignored by a kinematic body.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);

    template <class R> static void Reflect(R& r) {
        r.Field("mass", &Rigidbody::mass_);
        r.Field("isKinematic", &Rigidbody::isKinematic_);
        r.Field("drag", &Rigidbody::drag_);
        r.Field("rollingResistance", &Rigidbody::rollingResistance_);
    }

protected:
    void OnAttach() override;

private:
    friend class PhysicsWorld;

    // Has the world read the settings again at the next step or ray.
    void SettingsChanged();

    PhysicsWorld* world_ = nullptr;
    ArgumentCheck arguments_;
    ColliderSlot* carrier_ = nullptr; // the collider whose Bullet object is this body
    float mass_ = 1.0f;
    bool isKinematic_ = false;
    float drag_ = 0.0f;
    float rollingResistance_ = 0.0f;

    // Kept here until the body exists in the world, then handed to it.
    glm::vec3 velocity_{0.0f};
    glm::vec3 pendingForce_{0.0f};
    std::optional<glm::vec3> moveTarget_;
    // Dynamic at some step, or switched by code: the body that is dynamic part of the
    // time, whose colliders meet triggers even while it is kinematic.
    bool mayTurnDynamic_ = false;
    // Set by a teleport: the colliders of this body hand no motion over in the next step.
    bool teleported_ = false;
    // The local pose the world last wrote, so a write by anyone else reads as a teleport.
    bool poseWritten_ = false;
    glm::vec3 writtenPosition_{0.0f};
    glm::quat writtenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    // The world pose of the body's object, for the colliders that move with it; looked
    // at once per sync.
    PoseCache pose_;
    std::uint64_t poseLook_ = 0;
};

} // namespace engine
