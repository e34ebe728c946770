#pragma once

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

// Turns surface normals the way m turns the surface: the inverse transpose of m up to a
// positive factor. Unlike the inverse it stays finite when m flattens an axis, so a
// flattened box keeps the normals of its broad faces.
inline glm::mat3 NormalMatrix(const glm::mat3& m) {
    const glm::mat3 cofactors(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]),
                              glm::cross(m[0], m[1]));
    return glm::dot(m[0], cofactors[0]) < 0.0f ? -cofactors : cofactors;
}

} // namespace engine
