#include "game/replay/replay_camera.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace game {

namespace {

constexpr int kSearchSteps = 16;
constexpr float kMostTowardGoal = 0.7f; // of the way from the ball to the goal

glm::quat Facing(glm::vec3 from, glm::vec3 to) {
    return glm::quatLookAtLH(glm::normalize(to - from), glm::vec3(0.0f, 1.0f, 0.0f));
}

} // namespace

ReplayCamera::ReplayCamera(glm::vec3 goal, const ReplayFraming& framing)
    : goal_(goal), framing_(framing) {
    const float field = goal.x >= 0.0f ? -1.0f : 1.0f;
    position_ = goal + glm::vec3(field * framing.infront, framing.height, -framing.aside);
}

bool ReplayCamera::Shows(glm::quat rotation, glm::vec3 point, float aspect) const {
    const glm::vec3 local = glm::inverse(rotation) * (point - position_);
    if (local.z <= 0.0f) {
        return false;
    }
    const float tanHalf = std::tan(glm::radians(framing_.fieldOfView) * 0.5f);
    const float room = 1.0f - framing_.margin;
    return std::abs(local.y / local.z) < tanHalf * room &&
           std::abs(local.x / local.z) < tanHalf * aspect * room;
}

glm::quat ReplayCamera::LookAt(glm::vec3 ball, float aspect) const {
    // The share of the way toward the goal that keeps the ball in view grows as the ball
    // comes closer; the largest such share is found by halving.
    float shown = 0.0f;
    float hidden = kMostTowardGoal;
    if (Shows(Facing(position_, ball + (goal_ - ball) * hidden), ball, aspect)) {
        shown = hidden;
    } else {
        for (int i = 0; i < kSearchSteps; ++i) {
            const float middle = 0.5f * (shown + hidden);
            if (Shows(Facing(position_, ball + (goal_ - ball) * middle), ball, aspect)) {
                shown = middle;
            } else {
                hidden = middle;
            }
        }
    }
    return Facing(position_, ball + (goal_ - ball) * shown);
}

} // namespace game
