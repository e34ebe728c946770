#pragma once

#include <optional>

#include <glm/vec3.hpp>

namespace engine {

// Where a ray first meets a solid: the distance along its unit direction and the
// outward surface normal there.
struct ShapeHit {
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
};

// Exact ray tests in the shape's own frame (centred on the origin), for a unit direction
// and up to maxDistance. A ray that starts inside or on the solid meets nothing, as
// Bullet's convex casts do, so a finger resting on a rod does not pick it again.
std::optional<ShapeHit> RaySphere(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  float radius);
std::optional<ShapeHit> RayBox(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                               glm::vec3 halfExtents);
// The capsule's core segment runs along axis (0 = x, 1 = y, 2 = z) from -halfHeight to
// +halfHeight; the caps add radius beyond it.
std::optional<ShapeHit> RayCapsule(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                   float radius, float halfHeight, int axis);

} // namespace engine
