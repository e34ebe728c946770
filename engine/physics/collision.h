#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class SceneObject;

// What a collision hook learns about one contact. Point, normal and relative
// velocity are zero in an exit, where the two no longer touch.
struct Collision {
    Collider* other = nullptr;          // the collider touched; never null in a hook
    SceneObject* otherObject = nullptr; // the other collider's object
    glm::vec3 point{0.0f};              // world contact point
    glm::vec3 normal{0.0f};             // unit, pointing from the other collider toward this one
    // This side's velocity minus the other's at the start of the step, m/s: the
    // approach speed of an impact is -dot(relativeVelocity, normal).
    glm::vec3 relativeVelocity{0.0f};
};

// Where a ray met a collider.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};  // world coordinates
    glm::vec3 normal{0.0f}; // unit surface normal at the point
    float distance = 0.0f;  // from the ray's origin, scene units
};

} // namespace engine
