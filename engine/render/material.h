#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/render/texture.h"

namespace engine {

class Renderer;

// How a surface looks. Every renderer holds its own, so changing one renderer's material
// never changes another's.
class Material {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    Texture MainTexture() const { return Texture(mainTexture_); }
    void SetMainTexture(const Texture& texture) { mainTexture_ = texture.Name(); }
    // Shift of the main texture's coordinates, in whole texture widths and heights.
    glm::vec2 TextureOffset() const { return textureOffset_; }
    void SetTextureOffset(glm::vec2 offset) { textureOffset_ = offset; }
    // Drawn as its colour times its texture, untouched by lights and shadows.
    bool Unlit() const { return unlit_; }
    void SetUnlit(bool unlit) { unlit_ = unlit; }

private:
    // The renderer reflects these as its own scene fields.
    friend class Renderer;

    Color color_{1.0f};
    std::string mainTexture_; // kept as the name, which is what a scene file gives
    glm::vec2 textureOffset_{0.0f};
    bool unlit_ = false;
};

} // namespace engine
