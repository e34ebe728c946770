#include "game/menu/arrow_material_animation.h"

#include "engine/core/scene.h"
#include "game/core/lookup.h"

namespace game {

void ArrowMaterialAnimation::OnStart() {
    renderer_ = GetComponent<engine::Renderer>();
    if (!renderer_) {
        ReportMissing(*this, "Renderer");
    }
}

void ArrowMaterialAnimation::OnFrameUpdate() {
    if (renderer_) {
        const double offset = GetScene().GetTime().time * scrollSpeed;
        renderer_->GetMaterial().SetTextureOffset({static_cast<float>(offset), 0.0f});
    }
}

} // namespace game
