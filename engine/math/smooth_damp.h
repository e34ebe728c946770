#pragma once

#include <limits>

#include <glm/vec3.hpp>

namespace engine {

// Moves current toward target as a critically damped spring and returns the new value.
// velocity is the caller's running velocity (units per second), read and updated on each
// call. smoothTime is roughly the time to reach the target, in seconds; values below
// 0.0001 count as 0.0001. maxSpeed limits the speed in units per second (negative counts
// as 0). The result never passes the target: where it would, it is the target and the
// velocity becomes 0.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);

// Component-wise, but the speed limit and the overshoot test apply to the whole vector.
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime);

// The same with unlimited speed.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime) {
    return SmoothDamp(current, target, velocity, smoothTime, std::numeric_limits<float>::infinity(),
                      deltaTime);
}

inline glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity,
                            float smoothTime, float deltaTime) {
    return SmoothDamp(current, target, velocity, smoothTime, std::numeric_limits<float>::infinity(),
                      deltaTime);
}

} // namespace engine
