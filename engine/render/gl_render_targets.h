#pragma once

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

namespace engine {

// The renderer's own colour and depth buffers, multisampled when asked, at the size of the
// last frame. Needs the context that was current at construction.
class GlRenderTargets {
public:
    // samples below 2 means no multisampling.
    explicit GlRenderTargets(int samples) : samples_(samples) {}
    GlRenderTargets(const GlRenderTargets&) = delete;
    GlRenderTargets& operator=(const GlRenderTargets&) = delete;
    ~GlRenderTargets();

    // The framebuffer to draw a frame of this size into, (re)made when the size changes.
    // Falls back to one sample if the driver refuses the multisampled buffers.
    GLuint Prepare(glm::ivec2 size);
    // Copies the drawn frame into the target framebuffer at (0, 0), resolving samples.
    void CopyTo(GLuint target) const;
    int Samples() const { return samples_; }

private:
    struct Buffers {
        GLuint framebuffer = 0;
        GLuint color = 0;
        GLuint depth = 0;
    };
    static bool Make(Buffers& buffers, glm::ivec2 size, int samples, bool withDepth);
    static void Free(Buffers& buffers);

    int samples_;
    glm::ivec2 size_{0};
    Buffers scene_;
    Buffers resolve_; // only with multisampling
};

} // namespace engine
