#include "game/replay/replay_camera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/math/rotation.h"

namespace game {

ReplayView FrameReplay(std::span<const glm::vec3> points, glm::vec3 goal, float aspect,
                       const ReplayFraming& framing) {
    glm::vec3 low = goal;
    glm::vec3 high = goal;
    for (const glm::vec3& point : points) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    const glm::vec3 centre = (low + high) * 0.5f;
    float radius = 0.0f;
    for (const glm::vec3& point : points) {
        radius = std::max(radius, glm::distance(point, centre));
    }
    radius = std::max(std::max(radius, glm::distance(goal, centre)) + framing.margin,
                      framing.minimumRadius);
    // The sphere round the points fits the narrower of the two fields of view.
    const float halfHeight = glm::radians(framing.fieldOfView) * 0.5f;
    const float halfWidth = std::atan(std::tan(halfHeight) * std::max(aspect, 0.01f));
    const float distance = radius / std::sin(std::min(halfHeight, halfWidth));
    const float yaw = goal.x >= 0.0f ? framing.yaw : -framing.yaw;
    ReplayView view;
    view.rotation = engine::EulerToRotation({framing.pitch, yaw, 0.0f});
    view.position = centre - view.rotation * glm::vec3(0.0f, 0.0f, 1.0f) * distance;
    return view;
}

} // namespace game
