#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

// Triangles in the object's own space: every three entries of indices name the
// corners of one triangle in positions.
struct Mesh {
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;
};

} // namespace engine
