/*
 * Marks the materials unlit once, at start-up, so renderers added later are not reached.
 */
#include "game/presentation/unlit_materials.h"

#include "engine/render/renderer.h"

namespace game {

void UnlitMaterials::OnStart() {
    for (engine::Renderer* renderer : GetComponentsInChildren<engine::Renderer>()) {
        renderer->GetMaterial().SetUnlit(true);
    }
}

} // namespace game
