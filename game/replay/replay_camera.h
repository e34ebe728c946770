#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace game {

// Where the replay's camera stands, relative to the goal the ball entered.
struct ReplayFraming {
    float infront = 0.5f;      // metres from the goal mouth toward the field
    float height = 0.3f;       // metres above the goal mouth
    float aside = 0.15f;       // metres toward the near side of the table
    float fieldOfView = 50.0f; // vertical, degrees
    float margin = 0.25f;      // of the picture's half extent kept clear around the ball
};

// The replay's view: a camera standing beside and before the goal that turns each frame
// to keep the ball in the picture and as much of the way to the goal beside it as fits,
// so the shot is followed and the goal is in view as the ball enters it.
class ReplayCamera {
public:
    ReplayCamera() = default;
    // goal: the goal mouth's world position; its side of the table (the sign of x) tells
    // which way the field lies.
    ReplayCamera(glm::vec3 goal, const ReplayFraming& framing);

    glm::vec3 Position() const { return position_; }
    // The camera's rotation for the ball at `ball` on a picture of that aspect (width /
    // height): looking at a point from the ball toward the goal, as far as the ball stays
    // inside the picture with the margin.
    glm::quat LookAt(glm::vec3 ball, float aspect) const;

private:
    bool Shows(glm::quat rotation, glm::vec3 point, float aspect) const;

    glm::vec3 goal_{0.0f};
    glm::vec3 position_{0.0f};
    ReplayFraming framing_;
};

} // namespace game
