#include "engine/math/rotation.h"

#include <cmath>

#include <glm/gtx/euler_angles.hpp>

namespace engine {

namespace {

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod can leave 360 - epsilon rounding up to 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

} // namespace

glm::quat EulerToRotation(glm::vec3 eulerDegrees) {
    const glm::vec3 r = glm::radians(eulerDegrees);
    // Y * X * Z applied to a column vector turns z first, then x, then y.
    return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

glm::vec3 RotationToEuler(glm::quat rotation) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), y, x, z);
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

} // namespace engine
