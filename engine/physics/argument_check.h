#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include <glm/vec3.hpp>

#include "engine/math/ray.h"

namespace engine {

class SceneObject;

// The calls that take a number from a caller, each named in its refusal.
enum class PhysicsCall : std::uint8_t {
    SetMass,
    SetDrag,
    SetRollingResistance,
    SetVelocity,
    SetPosition,
    MovePosition,
    AddForce,
    SetFriction,
    SetRestitution,
    SetPassDirection,
    BoxSetCenter,
    BoxSetSize,
    SphereSetCenter,
    SphereSetRadius,
    CapsuleSetCenter,
    CapsuleSetRadius,
    CapsuleSetHeight,
    CapsuleSetAxis,
    ColliderRaycast,
    WorldRaycast,
};

// Checks a value where it enters the physics, so a caller's mistake is named at the
// call instead of showing up as a broken step later. A refused call changes nothing;
// each object logs the first refusal of each of its calls, as "<where>: <call> refused
// <value>: expected <rule>".
class ArgumentCheck {
public:
    static constexpr float kNoLimit = std::numeric_limits<float>::max();

    // where: the object whose component was called, or nullptr for the world.
    // Finite components; none below 0 too when nonNegative.
    bool Finite(const SceneObject* where, PhysicsCall call, glm::vec3 value,
                bool nonNegative = false);
    // A finite number in [min, max]; above min too when minExcluded.
    bool InRange(const SceneObject* where, PhysicsCall call, float value, float min,
                 float max = kNoLimit, bool minExcluded = false);
    // Finite origin and direction and a finite, non-negative distance.
    bool Ray(const SceneObject* where, PhysicsCall call, const engine::Ray& ray, float maxDistance);

private:
    void Refuse(const SceneObject* where, PhysicsCall call, const std::string& value,
                const std::string& rule);

    std::uint32_t reported_ = 0; // a bit per call
};

} // namespace engine
