/*
 * Applies one fixed turn per frame while roll holds, without scaling by frame time.
 */
#include "game/menu/roller_ui_ball.h"

#include "engine/core/transform.h"

namespace game {

void RollerUiBall::OnFrameUpdate() {
    if (roll) {
        GetTransform().Rotate(rollVector3, engine::Space::Self);
    }
}

} // namespace game
