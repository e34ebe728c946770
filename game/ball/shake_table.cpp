/*
 * Each frame runs down a cooldown, then tests the shake and the ball's state before pushing it
 * with a random horizontal force. Only an actual nudge restarts the cooldown.
 */
#include "game/ball/shake_table.h"

#include <glm/geometric.hpp>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"

namespace game {

namespace {

constexpr float kNudgeInterval = 0.3f; // seconds

} // namespace

void ShakeTable::OnFrameUpdate() {
    if (counter_ > 0.0f) {
        counter_ -= GetScene().GetTime().deltaTime;
        // The frame that brings the counter to zero or below goes straight on to the shake test.
        if (counter_ > 0.0f) {
            return;
        }
    }
    const glm::vec3 acceleration = GetScene().Input().acceleration;
    // Compares squared lengths: a threshold of 4 needs more than 2 g.
    if (!rbBall || glm::dot(acceleration, acceleration) <= shakeThreshold ||
        rbBall->IsKinematic()) {
        return;
    }
    if (glm::length(rbBall->Velocity()) >= veloThreshold) {
        return;
    }
    const float fx = engine::Random::Range(-maxForce, maxForce);
    const float fz = engine::Random::Range(-maxForce, maxForce);
    rbBall->AddForce({fx, 0.0f, fz});
    counter_ = kNudgeInterval;
}

} // namespace game
