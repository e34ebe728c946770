#pragma once

#include "engine/core/component.h"
#include "engine/render/renderer.h"

namespace game {

// Scrolls the main texture of its own renderer sideways, so an arrow seems to move.
class ArrowMaterialAnimation : public engine::Component {
public:
    float scrollSpeed = 0.5f; // texture widths per second

    template <class R> static void Reflect(R& r) {
        r.Field("scrollSpeed", &ArrowMaterialAnimation::scrollSpeed);
        r.State("renderer", &ArrowMaterialAnimation::renderer_);
    }

private:
    void OnStart() override;
    void OnFrameUpdate() override;

    engine::Renderer* renderer_ = nullptr;
};

} // namespace game
