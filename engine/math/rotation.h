#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Euler angles in degrees (x, y, z): the rotation turns z degrees about the world z axis,
// then x about the world x axis, then y about the world y axis.
glm::quat EulerToRotation(glm::vec3 eulerDegrees);

// The inverse of EulerToRotation, each angle in [0, 360).
glm::vec3 RotationToEuler(glm::quat rotation);

} // namespace engine
