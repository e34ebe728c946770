#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include <epoxy/gl.h>

namespace engine {

class SceneObject;

struct GlTexture {
    GLuint id = 0;
    float gloss = 0.0f;
    bool cutout = false;
};

// Synthesizes and uploads each named texture on first use, with mipmaps, repeating in
// both directions. Needs the context that was current at construction.
class GlTextureCache {
public:
    GlTextureCache() = default;
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;
    ~GlTextureCache();

    // The empty name is the default white texture. A name no recipe knows gives the
    // default too, with one warning per name that names the asking object and the names
    // there are.
    const GlTexture& Get(std::string_view name, const SceneObject& user);
    // The texture of a name a recipe knows, uploaded on first use; nullptr otherwise.
    const GlTexture* Find(std::string_view name);

private:
    std::map<std::string, GlTexture, std::less<>> textures_;
    std::set<std::string, std::less<>> reported_;
};

} // namespace engine
