#pragma once

#include <epoxy/gl.h>

namespace engine {

// A square depth texture that compares on lookup, with a framebuffer to draw depth into.
// Needs the context that was current at construction.
class GlShadowMap {
public:
    explicit GlShadowMap(int size);
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;
    ~GlShadowMap();

    int Size() const { return size_; }
    GLuint Framebuffer() const { return framebuffer_; }
    GLuint Texture() const { return texture_; }

private:
    int size_;
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
};

} // namespace engine
