#pragma once

#include <glm/vec4.hpp>

namespace engine {

// Red, green, blue, alpha, each in 0..1.
using Color = glm::vec4;

} // namespace engine
