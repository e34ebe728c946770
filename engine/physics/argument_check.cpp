/*
 * Tests numbers handed to physics calls and reports bad ones in the log. Finite, InRange and Ray
 * return true for a usable value and otherwise describe the value and the broken rule to Refuse,
 * then return false so that the caller can leave its state alone. Refuse logs once per call kind,
 * remembered in reported_, while the checks go on returning false for every later bad value.
 */
#include "engine/physics/argument_check.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {

// Indexed by the value of PhysicsCall, so the order must be that of the enum. The assertion below
// compares only the count (WorldRaycast is 19, so 20 names) and would not notice two swapped
// entries.
constexpr const char* kCallNames[] = {
    "Rigidbody.SetMass",         "Rigidbody.SetDrag",         "Rigidbody.SetRollingResistance",
    "Rigidbody.SetVelocity",     "Rigidbody.SetPosition",     "Rigidbody.MovePosition",
    "Rigidbody.AddForce",        "Collider.SetFriction",      "Collider.SetRestitution",
    "Collider.SetPassDirection", "BoxCollider.SetCenter",     "BoxCollider.SetSize",
    "SphereCollider.SetCenter",  "SphereCollider.SetRadius",  "CapsuleCollider.SetCenter",
    "CapsuleCollider.SetRadius", "CapsuleCollider.SetHeight", "CapsuleCollider.SetAxis",
    "Collider.Raycast",          "PhysicsWorld.Raycast",
};
static_assert(std::size(kCallNames) == static_cast<std::size_t>(PhysicsCall::WorldRaycast) + 1);

bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// %g gives up to six significant digits and also prints nan and inf, so a refused non-finite value
// stays readable. Its longest output fits well within the buffer.
std::string Text(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string Text(glm::vec3 v) {
    std::string text = "(";
    text += Text(v.x);
    text += ", ";
    text += Text(v.y);
    text += ", ";
    text += Text(v.z);
    return text + ")";
}

} // namespace

bool ArgumentCheck::Finite(const SceneObject* where, PhysicsCall call, glm::vec3 value,
                           bool nonNegative) {
    if (IsFinite(value) && (!nonNegative || (value.x >= 0 && value.y >= 0 && value.z >= 0))) {
        return true;
    }
    Refuse(where, call, Text(value), nonNegative ? "finite numbers at least 0" : "finite numbers");
    return false;
}

bool ArgumentCheck::InRange(const SceneObject* where, PhysicsCall call, float value, float min,
                            float max, bool minExcluded) {
    // NaN and infinity fail the first test, so the default max of kNoLimit, the largest finite
    // float, lets every finite value through at the upper end.
    if (std::isfinite(value) && (minExcluded ? value > min : value >= min) && value <= max) {
        return true;
    }
    const std::string low = (minExcluded ? "above " : "at least ") + Text(min);
    // SetRestitution(1.5) with the range 0 to 1 logs "Collider.SetRestitution refused 1.5:
    // expected at least 0 and at most 1". With kNoLimit the upper bound is left out of the text.
    Refuse(where, call, Text(value),
           max == kNoLimit ? "a finite number " + low : low + " and at most " + Text(max));
    return false;
}

// Inside the class the name Ray means this method, so the type has to be written engine::Ray. A
// zero direction passes, as it is finite; only the first broken rule is reported.
bool ArgumentCheck::Ray(const SceneObject* where, PhysicsCall call, const engine::Ray& ray,
                        float maxDistance) {
    if (!IsFinite(ray.origin) || !IsFinite(ray.direction)) {
        Refuse(where, call, "a ray from " + Text(ray.origin) + " along " + Text(ray.direction),
               "finite numbers");
        return false;
    }
    if (!std::isfinite(maxDistance) || maxDistance < 0.0f) {
        Refuse(where, call, "the distance " + Text(maxDistance), "a finite number at least 0");
        return false;
    }
    return true;
}

void ArgumentCheck::Refuse(const SceneObject* where, PhysicsCall call, const std::string& value,
                           const std::string& rule) {
    // One bit per enum value: SetMass is bit 0, WorldRaycast bit 19. The 32 bits of reported_
    // limit the enum to 32 calls.
    const std::uint32_t bit = 1u << static_cast<unsigned>(call);
    if ((reported_ & bit) != 0) {
        return;
    }
    // Nothing clears the bit, so a second refusal of the same call stays silent even when its
    // value or rule differs.
    reported_ |= bit;
    const std::string line = std::string(kCallNames[static_cast<std::size_t>(call)]) + " refused " +
                             value + ": expected " + rule;
    Log::Error(where ? where->Path() + ": " + line : line);
}

} // namespace engine
