/*
 * Slides a cube along z by a fixed distance after a delay, one step per frame, as a sequence that
 * the score manager starts on the cube.
 */
#include "game/match/score_cube.h"

#include "engine/core/scene.h"

namespace game {

void ScoreCube::OnStart() {
    startPos_ = GetTransform().Position();
    hypoPos_ = startPos_;
}

engine::Sequence ScoreCube::Move() {
    float timer = 0.0f;
    while (timer < delay) {
        timer += GetScene().GetTime().deltaTime;
        co_await engine::NextFrame{};
    }

    // Read after the delay, so the distance counts from where the cube stands when it begins to
    // move.
    const glm::vec3 from = GetTransform().Position();
    float sign = 0.0f;
    if (moveDirection == MoveDirection::POSITIVE_Z) {
        sign = 1.0f;
    } else if (moveDirection == MoveDirection::NEGATIVE_Z) {
        sign = -1.0f;
    } else {
        co_return;
    }
    const glm::vec3 target = from + glm::vec3(0.0f, 0.0f, sign * moveDistance);
    // sign * z turns both directions into "below the target, moving up".
    while (sign * GetTransform().Position().z < sign * target.z) {
        glm::vec3 position = GetTransform().Position();
        position.z += sign * movementSpeed * GetScene().GetTime().deltaTime;
        hypoPos_ = position;
        // A step that would overshoot lands on the target itself, which also turns the loop
        // condition false.
        GetTransform().SetPosition(sign * hypoPos_.z <= sign * target.z ? hypoPos_ : target);
        co_await engine::NextFrame{};
    }
}

} // namespace game
