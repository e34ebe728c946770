/*
 * Deactivates its owner in OnStart alone, so a later activation is not undone.
 */
#include "game/menu/deactivate_on_start.h"

#include "engine/core/scene_object.h"

namespace game {

void DeactivateOnStart::OnStart() {
    if (deactivateOnStart) {
        Owner().SetActive(false);
    }
}

} // namespace game
