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

    // The framebuffer to draw a frame of this size for the target into, multisampled or
    // not, (re)made when the size, the target or that changes. Falls back to one sample
    // for good if the driver refuses the multisampled buffers.
    GLuint Prepare(glm::ivec2 size, GLuint target, bool multisampled);
    // Copies the drawn frame over (0, 0)..targetSize of the target framebuffer, resolving
    // samples: in one copy when the target takes our format at our size, else through a
    // buffer of our own. A frame smaller than targetSize is stretched, filtered.
    void CopyTo(GLuint target, glm::ivec2 targetSize);
    // Samples per pixel of a multisampled frame.
    int Samples() const { return samples_; }

private:
    struct Buffers {
        GLuint framebuffer = 0;
        GLuint color = 0;
        GLuint depth = 0;
    };
    static bool Make(Buffers& buffers, glm::ivec2 size, int samples, bool withDepth, GLenum format);
    static void Free(Buffers& buffers);
    void Blit(GLuint from, GLuint to, glm::ivec2 toSize) const;

    int samples_;
    int drawnSamples_ = 1; // of the buffers made now
    glm::ivec2 size_{0};
    GLuint target_ = 0;
    // The colour format of our buffers: the target's, when a multisampled frame can be
    // resolved straight into it.
    GLenum format_ = GL_RGBA8;
    bool direct_ = false;
    bool checked_ = false; // the first direct copy into this target was seen to work
    Buffers scene_;
    Buffers resolve_; // only when multisampled frames cannot go straight to the target
};

} // namespace engine
