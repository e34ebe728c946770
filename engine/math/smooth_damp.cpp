/*
 * Advances a value or a vector by one time step along a damped spring, with the velocity kept by
 * the caller between calls. Both overloads take the same steps: bound the smooth time, limit the
 * distance to the target, integrate, then stop at the target if the step passed it.
 */
#include "engine/math/smooth_damp.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {

namespace {

constexpr float kMinSmoothTime = 0.0001f;

// exp(-x) approximated well enough for the spring and cheap to evaluate.
float Damping(float omega, float deltaTime) {
    // With smoothTime 0.1, omega is 20; a deltaTime of 0.05 makes x 1 and the result 1 / 2.715 =
    // 0.368, close to exp(-1).
    const float x = omega * deltaTime;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

} // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float damping = Damping(omega, deltaTime);

    // From 0 toward 100 with maxSpeed 10 and smoothTime 0.5, maxChange is 5, change is -5 and the
    // spring aims at 5. An infinite maxSpeed clamps nothing.
    const float maxChange = std::max(maxSpeed, 0.0f) * smoothTime;
    const float change = std::min(std::max(current - target, -maxChange), maxChange);
    const float limitedTarget = current - change;

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * damping;
    float result = limitedTarget + (change + temp) * damping;

    // Passing the target means ending on its far side as seen from current.
    if ((target - current) * (result - target) > 0.0f) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime) {
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float damping = Damping(omega, deltaTime);

    const float maxChange = std::max(maxSpeed, 0.0f) * smoothTime;
    glm::vec3 change = current - target;
    const float distance = glm::length(change);
    // Scaling the whole vector keeps its direction; maxChange is at least 0, so a zero distance
    // never reaches the division.
    if (distance > maxChange) {
        change *= maxChange / distance;
    }
    const glm::vec3 limitedTarget = current - change;

    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * damping;
    glm::vec3 result = limitedTarget + (change + temp) * damping;

    // Tests against the real target, not the limited one; sideways offset alone gives a dot
    // product of zero and does not stop the motion.
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = glm::vec3(0.0f);
    }
    return result;
}

} // namespace engine
