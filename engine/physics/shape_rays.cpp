/*
 * Solves in closed form where a ray enters a sphere, a box or a capsule. The sphere test and the
 * capsule's caps share SphereEntry, and each public test passes its result through Within, which
 * applies the distance limit last. The sphere formula leaves out the squared length of the
 * direction, so distances are right only for a unit direction.
 */
#include "engine/physics/shape_rays.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

namespace engine {

namespace {

// The nearer root of |origin + t direction - center|^2 = radius^2 with the origin
// outside; nothing when the ray misses or starts inside.
std::optional<float> SphereEntry(glm::vec3 origin, glm::vec3 direction, glm::vec3 center,
                                 float radius) {
    const glm::vec3 toOrigin = origin - center;
    const float c = glm::dot(toOrigin, toOrigin) - radius * radius;
    const float b = glm::dot(toOrigin, direction);
    // With c at or below 0 the origin is inside or on the sphere; with b at or above 0 the ray
    // does not approach the centre, so no entry lies ahead.
    if (c <= 0.0f || b >= 0.0f) {
        return std::nullopt;
    }
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) {
        return std::nullopt;
    }
    // From (0, 0, -5) along +z at radius 1 around the origin: b = -5, c = 24, the discriminant is
    // 1 and the entry is at 4.
    return -b - std::sqrt(discriminant);
}

std::optional<ShapeHit> Within(std::optional<ShapeHit> hit, float maxDistance) {
    // A hit exactly at maxDistance still counts.
    if (!hit || hit->distance > maxDistance) {
        return std::nullopt;
    }
    return hit;
}

} // namespace

std::optional<ShapeHit> RaySphere(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  float radius) {
    const std::optional<float> t = SphereEntry(origin, direction, glm::vec3(0.0f), radius);
    if (!t) {
        return std::nullopt;
    }
    return Within(ShapeHit{*t, glm::normalize(origin + direction * *t)}, maxDistance);
}

// Cuts the ray with the three pairs of faces: it is inside the box from the last near crossing to
// the first far one. With half extents of 1, a ray from (-3, 0, 0) along +x gets near 2 and far 4,
// so it hits at 2 with normal (-1, 0, 0).
std::optional<ShapeHit> RayBox(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                               glm::vec3 halfExtents) {
    float enter = -INFINITY;
    float leave = INFINITY;
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces stays between them or misses for good. Dividing would give
        // 0 / 0 for an origin lying on a face.
        if (direction[i] == 0.0f) {
            if (std::abs(origin[i]) > halfExtents[i]) {
                return std::nullopt;
            }
            continue;
        }
        float near = (-halfExtents[i] - origin[i]) / direction[i];
        float far = (halfExtents[i] - origin[i]) / direction[i];
        if (near > far) {
            std::swap(near, far);
        }
        // The strict comparison lets the lower axis keep the normal when the ray meets an edge.
        if (near > enter) {
            enter = near;
            enterAxis = i;
        }
        leave = std::min(leave, far);
    }
    // Starting inside (or on a face) enters at or before the origin.
    if (enterAxis < 0 || enter <= 0.0f || enter > leave) {
        return std::nullopt;
    }
    glm::vec3 normal(0.0f);
    normal[enterAxis] = direction[enterAxis] > 0.0f ? -1.0f : 1.0f;
    return Within(ShapeHit{enter, normal}, maxDistance);
}

std::optional<ShapeHit> RayCapsule(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                   float radius, float halfHeight, int axis) {
    glm::vec3 along(0.0f);
    along[axis] = 1.0f;
    // Clamping finds the nearest point of the core segment. Without this early exit a ray starting
    // inside one cap could report the other: from -2 along the axis, with halfHeight 2 and radius
    // 1, the far cap would answer 3.
    const glm::vec3 fromCore = origin - glm::clamp(origin[axis], -halfHeight, halfHeight) * along;
    if (glm::dot(fromCore, fromCore) <= radius * radius) {
        return std::nullopt;
    }
    // The capsule is the union of its side and two caps: the ray enters it where it
    // first enters one of them.
    std::optional<ShapeHit> best;
    const auto keep = [&](float t, glm::vec3 normal) {
        if (!best || t < best->distance) {
            best = ShapeHit{t, normal};
        }
    };
    // Dropping the axis component leaves a circle test in the plane across the axis. The flat
    // direction is shorter than 1 for a slanted ray, so a stays in the formula; at 0 the ray runs
    // along the axis and only the caps can be hit.
    const glm::vec3 flatOrigin = origin - origin[axis] * along;
    const glm::vec3 flatDirection = direction - direction[axis] * along;
    const float a = glm::dot(flatDirection, flatDirection);
    if (a > 0.0f) {
        const float b = glm::dot(flatOrigin, flatDirection);
        const float c = glm::dot(flatOrigin, flatOrigin) - radius * radius;
        const float discriminant = b * b - a * c;
        if (discriminant < 0.0f) {
            return std::nullopt; // the infinite cylinder holds the whole capsule
        }
        const float t = (-b - std::sqrt(discriminant)) / a;
        const float height = origin[axis] + direction[axis] * t;
        // Beyond the core segment's ends the cylinder is not part of the capsule, and the caps
        // decide there.
        if (t > 0.0f && std::abs(height) <= halfHeight) {
            keep(t, glm::normalize(origin + direction * t - height * along));
        }
    }
    // Whole spheres serve as caps: their inner halves lie within the capsule, so a hit on one is
    // never nearer than the true entry.
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 cap = side * halfHeight * along;
        if (const std::optional<float> t = SphereEntry(origin, direction, cap, radius)) {
            keep(*t, glm::normalize(origin + direction * *t - cap));
        }
    }
    return Within(best, maxDistance);
}

} // namespace engine
