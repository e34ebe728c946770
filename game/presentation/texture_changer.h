#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/renderer.h"

namespace game {

// Swaps the main texture of its object's renderer per level.
class TextureChanger : public engine::Component {
public:
    // Texture names, one per level index.
    std::vector<std::string> textures;

    // Shows textures[_texIndex]; an index outside the list is logged and ignored.
    void ChangeTexTo(int _texIndex);
    // Shows the next texture, wrapping to the first after the last.
    void changeTex();

    template <class R> static void Reflect(R& r) {
        r.Field("textures", &TextureChanger::textures);
        r.State("rend", &TextureChanger::rend_);
        r.State("texIndex", &TextureChanger::texIndex_);
        r.Operation("ChangeTexTo", &TextureChanger::ChangeTexTo);
        r.Operation("changeTex", &TextureChanger::changeTex);
    }

private:
    void OnStart() override;

    engine::Renderer* rend_ = nullptr;
    int texIndex_ = 0;
};

} // namespace game
