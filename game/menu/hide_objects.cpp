#include "game/menu/hide_objects.h"

#include "engine/core/scene_object.h"

namespace game {

void HideObjects::Hide() {
    for (engine::SceneObject* object : objects) {
        if (object) {
            object->SetActive(false);
        }
    }
}

} // namespace game
