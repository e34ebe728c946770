#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Turns from toward to along the shorter arc. fraction is clamped to 0..1: 0 gives from,
// 1 gives to. Both rotations must have unit length.
glm::quat Slerp(glm::quat from, glm::quat to, float fraction);

// Turns from's direction toward to's direction by fraction (clamped to 0..1) of the angle
// between them, about the axis perpendicular to both, and blends the length linearly.
// Where either vector is shorter than kZeroLengthLimit it has no direction and the result
// is the straight blend of the two. Opposite directions turn about an axis perpendicular
// to from.
glm::vec3 Slerp(glm::vec3 from, glm::vec3 to, float fraction);

} // namespace engine
