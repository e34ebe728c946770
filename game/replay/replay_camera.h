#pragma once

#include <span>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace game {

struct ReplayView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// How the replay looks at a goal: pitched down by pitch degrees and turned by yaw degrees
// toward the goal's end of the table, from the near side.
struct ReplayFraming {
    float pitch = 45.0f;         // degrees below the horizon
    float yaw = 35.0f;           // degrees from across the table toward the goal
    float fieldOfView = 40.0f;   // vertical, degrees
    float margin = 0.04f;        // world units kept around the points
    float minimumRadius = 0.12f; // world units: a tap-in is not filled to the edges
};

// A fixed view that keeps every point (the ball's path and the goal mouth) in a picture
// of that aspect (width / height); the goal's side of the table (the sign of goal.x)
// picks which way the view turns.
ReplayView FrameReplay(std::span<const glm::vec3> points, glm::vec3 goal, float aspect,
                       const ReplayFraming& framing);

} // namespace game
