#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/ui/graphic.h"

namespace engine {

// A rectangle of its RectTransform's size in its colour, optionally textured. The
// texture is named as the project's synthesized textures are; the drawing pass resolves
// the name, and an unknown one draws the colour alone.
class Image : public Graphic {
public:
    const std::string& TextureName() const { return texture_; }
    // Shifts the texture across the rectangle, in texture widths; it repeats.
    glm::vec2 TextureOffset() const { return textureOffset_; }
    void SetTextureOffset(glm::vec2 offset) { textureOffset_ = offset; }

    template <class R> static void Reflect(R& r) {
        Graphic::Reflect(r);
        r.Field("texture", &Image::texture_);
        r.Field("textureOffset", &Image::textureOffset_);
    }

private:
    std::string texture_;
    glm::vec2 textureOffset_{0.0f};
};

} // namespace engine
