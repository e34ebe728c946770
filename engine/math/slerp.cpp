#include "engine/math/slerp.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/math/normalize.h"

namespace engine {

namespace {

// Some unit vector perpendicular to the unit vector u.
glm::vec3 AnyPerpendicular(glm::vec3 u) {
    const glm::vec3 other = std::abs(u.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(u, other));
}

} // namespace

glm::quat Slerp(glm::quat from, glm::quat to, float fraction) {
    return glm::slerp(from, to, std::clamp(fraction, 0.0f, 1.0f));
}

glm::vec3 Slerp(glm::vec3 from, glm::vec3 to, float fraction) {
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    if (fromLength < kZeroLengthLimit || toLength < kZeroLengthLimit) {
        return from + (to - from) * t;
    }

    const glm::vec3 u = from / fromLength;
    const glm::vec3 v = to / toLength;
    const float cosAngle = glm::dot(u, v);
    // The part of v perpendicular to u spans the plane of the turn with u.
    const glm::vec3 across = v - cosAngle * u;
    const float angle = std::atan2(glm::length(across), cosAngle);
    glm::vec3 w = NormalizeOrZero(across);
    if (w == glm::vec3(0.0f) && cosAngle < 0.0f) {
        w = AnyPerpendicular(u);
    }

    const glm::vec3 direction = std::cos(t * angle) * u + std::sin(t * angle) * w;
    return direction * (fromLength + t * (toLength - fromLength));
}

} // namespace engine
