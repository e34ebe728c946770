#pragma once

#include <glm/vec3.hpp>

namespace engine {

// Vectors shorter than this have no usable direction.
inline constexpr float kZeroLengthLimit = 0.00001f;

// The unit vector along v, or (0, 0, 0) when v is shorter than kZeroLengthLimit.
glm::vec3 NormalizeOrZero(glm::vec3 v);

} // namespace engine
