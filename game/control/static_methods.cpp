/*
 * Hands a level number to the PoleColorComponent of each object tagged as a pole; without a
 * current scene nothing happens, and tagged objects lacking the component are skipped.
 */
#include "game/control/static_methods.h"

#include "engine/core/scene.h"
#include "game/play/pole_color_component.h"

namespace game {

void StaticMethods::ChangeAllPolesIdleColors(int levelNumber) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
        return;
    }
    for (engine::SceneObject* pole : scene->FindAllWithTag("Pole")) {
        if (PoleColorComponent* colors = pole->GetComponent<PoleColorComponent>()) {
            colors->ChangeIdleColor(levelNumber);
        }
    }
}

} // namespace game
