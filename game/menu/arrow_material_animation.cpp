/*
 * Turns the scene's clock into a texture offset each frame and gives it to the one target OnStart
 * found.
 */
#include "game/menu/arrow_material_animation.h"

#include "engine/core/scene.h"
#include "game/base/lookup.h"

namespace game {

void ArrowMaterialAnimation::OnStart() {
    renderer_ = GetComponent<engine::Renderer>();
    image_ = renderer_ ? nullptr : GetComponent<engine::Image>();
    if (!renderer_ && !image_) {
        ReportMissing(*this, "Renderer or Image");
    }
}

void ArrowMaterialAnimation::OnFrameUpdate() {
    // Computed from total time, not summed: 3 seconds at 0.5 gives 1.5 widths.
    const glm::vec2 offset{static_cast<float>(GetScene().GetTime().time * scrollSpeed), 0.0f};
    if (renderer_) {
        renderer_->GetMaterial().SetTextureOffset(offset);
    } else if (image_) {
        image_->SetTextureOffset(offset);
    }
}

} // namespace game
