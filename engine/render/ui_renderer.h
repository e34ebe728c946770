#pragma once

#include <functional>
#include <set>
#include <string>

#include <glm/vec2.hpp>

#include "engine/ui/ui_draw_list.h"

namespace engine {

class Scene;

// Draws a scene's widgets over the frame in the bound framebuffer, after the 3D pass:
// batched quads with alpha blending, glyphs from one coverage atlas. Needs the same
// current OpenGL 3.3 core (or OpenGL ES 3.0) context for its whole life.
class UiRenderer {
public:
    // A GL texture name for an image's texture name; 0 when there is none.
    using TextureLookup = std::function<unsigned int(const std::string& name)>;

    explicit UiRenderer(FontSet fonts = FontSet());
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // False when the shaders did not build (logged); Draw then draws nothing.
    bool Ok() const { return program_ != 0; }

    // Without a lookup, or for a name it does not know, an image draws its colour alone
    // (warned once per name).
    void SetTextureLookup(TextureLookup lookup) { lookup_ = std::move(lookup); }

    // Draws into the viewport (0, 0, framebufferSize). Leaves blending on, and depth
    // testing, face culling and the scissor test off.
    void Draw(const Scene& scene, glm::ivec2 framebufferSize);

private:
    unsigned int Texture(const std::string& name);
    void UploadAtlas();

    UiDrawListBuilder builder_;
    TextureLookup lookup_;
    std::set<std::string> warned_;
    unsigned int program_ = 0;
    int screenSizeUniform_ = -1;
    unsigned int vertexArray_ = 0;
    unsigned int vertexBuffer_ = 0;
    unsigned int atlasTexture_ = 0;
    unsigned int whiteTexture_ = 0;
};

} // namespace engine
