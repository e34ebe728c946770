#pragma once

#include "engine/core/component.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"

namespace game {

// Scrolls the main texture of its own object sideways, so an arrow seems to move: the
// renderer's material in the 3D scene, or the image's on a canvas.
class ArrowMaterialAnimation : public engine::Component {
public:
    static constexpr bool kRunsWhilePaused = true;

    float scrollSpeed = 0.5f; // texture widths per second

    template <class R> static void Reflect(R& r) {
        r.Field("scrollSpeed", &ArrowMaterialAnimation::scrollSpeed);
        r.State("renderer", &ArrowMaterialAnimation::renderer_);
        r.State("image", &ArrowMaterialAnimation::image_);
    }

private:
    void OnStart() override;
    void OnFrameUpdate() override;

    engine::Renderer* renderer_ = nullptr;
    engine::Image* image_ = nullptr; // used when the object has no renderer
};

} // namespace game
