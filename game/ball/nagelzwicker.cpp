/*
 * The step ignores frame time, so the turning speed follows the frame rate.
 */
#include "game/ball/nagelzwicker.h"

#include "engine/core/transform.h"

namespace game {

void Nagelzwicker::OnFrameUpdate() {
    GetTransform().Rotate({0.0f, 1.0f, 0.0f}, engine::Space::Self);
}

} // namespace game
