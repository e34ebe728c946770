/*
 * Copies Anker's world position each frame; without an Anker nothing moves.
 */
#include "game/ball/ball_keep_position.h"

namespace game {

void BallKeepPosition::OnFrameUpdate() {
    if (Anker) {
        GetTransform().SetPosition(Anker->GetTransform().Position());
    }
}

} // namespace game
