#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Triangles in the object's own space: every three entries of indices name the corners of
// one triangle. normals and uvs run parallel to positions (physics needs only positions). A
// triangle's corners are ordered so that the cross product of its edges (b - a) x (c - a) points
// out of the surface.
struct Mesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
};

} // namespace engine
