#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

// A rectangle of its RectTransform's size in its colour, optionally textured. The
// texture is named as the project's synthesized textures are; the drawing pass resolves
// the name, and an unknown one draws the colour alone.
class Image : public Graphic {
public:
    const std::string& TextureName() const { return texture_; }

    template <class R> static void Reflect(R& r) {
        Graphic::Reflect(r);
        r.Field("texture", &Image::texture_);
    }

private:
    std::string texture_;
};

} // namespace engine
