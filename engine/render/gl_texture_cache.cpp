/*
 * Keeps GL textures by name, creating them when first asked for and deleting them together at the
 * end. Get is the lookup that cannot come back empty: it goes through Find and, for an unknown
 * name, logs a warning and falls back to the default texture. Find synthesizes and uploads on a
 * miss, which leaves the new texture bound to GL_TEXTURE_2D on the active unit.
 */
#include "engine/render/gl_texture_cache.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/texture_synth.h"

namespace engine {

const GlTexture* GlTextureCache::Find(std::string_view name) {
    if (auto found = textures_.find(name); found != textures_.end()) {
        return &found->second;
    }
    const auto image = SynthesizeTexture(name);
    if (!image) {
        return nullptr;
    }
    GlTexture texture{0, image->gloss, image->cutout};
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image->rgba.data());
    // Has to follow the upload of level 0, from which the smaller levels are computed; the
    // minifying filter below reads them.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Map nodes do not move when others are added, and nothing is erased, so the pointer holds for
    // as long as the cache lives.
    return &textures_.emplace(std::string(name), texture).first->second;
}

const GlTexture& GlTextureCache::Get(std::string_view name, const SceneObject& user) {
    if (name.empty()) {
        name = kDefaultTextureName;
    }
    if (const GlTexture* found = Find(name)) {
        return *found;
    }
    // The insert succeeds once per name, which limits the warning. The failure itself is not
    // cached: Find tries to synthesize the name again on each request.
    if (reported_.insert(std::string(name)).second) {
        std::string message = "\"";
        message += user.Path();
        message += "\" asks for texture \"";
        message += name;
        message += "\", which is none of: ";
        for (const std::string& each : SynthesizedTextureNames()) {
            message += each == SynthesizedTextureNames().front() ? "" : ", ";
            message += each;
        }
        message += "; drawn untextured";
        Log::Warning(message);
    }
    // The default name must have a recipe, as this call ends by finding it.
    return Get(kDefaultTextureName, user);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [name, texture] : textures_) {
        glDeleteTextures(1, &texture.id);
    }
}

} // namespace engine
