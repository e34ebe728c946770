/*
 * Divides a vector by its length, testing first so a zero vector never yields NaN.
 */
#include "engine/math/normalize.h"

#include <glm/geometric.hpp>

namespace engine {

glm::vec3 NormalizeOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length < kZeroLengthLimit ? glm::vec3(0.0f) : v / length;
}

} // namespace engine
