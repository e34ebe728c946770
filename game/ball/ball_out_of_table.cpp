/*
 * Each frame compares the ball's height with a limit and has BallScript restart a fallen ball.
 */
#include "game/ball/ball_out_of_table.h"

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "game/play/ball_script.h"

namespace game {

void BallOutOfTable::OnFrameUpdate() {
    const auto* body = GetComponent<engine::Rigidbody>();
    auto* ball = GetComponent<BallScript>();
    // A ball exactly at lowestHeight still counts as on the table.
    if (!body || !ball || body->IsKinematic() || GetTransform().Position().y >= lowestHeight) {
        return;
    }
    engine::Log::Info(Name() + " left the table: thrown in again");
    ball->MakeBallIdle();
    ball->ThrowInNewBall();
}

} // namespace game
