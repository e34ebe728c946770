/*
 * Puts one texture from a list onto the renderer found at start. OnStart() shows entry 0, and
 * changeTex() steps a counter that ChangeTexTo() neither reads nor moves.
 */
#include "game/presentation/texture_changer.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/base/lookup.h"

namespace game {

void TextureChanger::OnStart() {
    rend_ = GetComponent<engine::Renderer>();
    if (!rend_) {
        ReportMissing(*this, "Renderer");
    }
    ChangeTexTo(0);
}

void TextureChanger::ChangeTexTo(int _texIndex) {
    if (_texIndex < 0 || _texIndex >= static_cast<int>(textures.size())) {
        engine::Log::Warning(Name() + " has no texture " + std::to_string(_texIndex));
        return;
    }
    if (rend_) {
        rend_->GetMaterial().SetMainTexture(engine::Texture(textures[_texIndex]));
    }
}

void TextureChanger::changeTex() {
    if (textures.empty()) {
        return;
    }
    // With three textures the index runs 0, 1, 2, 0; the empty check above keeps the modulo from
    // dividing by zero.
    texIndex_ = (texIndex_ + 1) % static_cast<int>(textures.size());
    ChangeTexTo(texIndex_);
}

} // namespace game
