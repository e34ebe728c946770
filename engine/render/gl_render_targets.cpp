#include "engine/render/gl_render_targets.h"

namespace engine {

bool GlRenderTargets::Make(Buffers& buffers, glm::ivec2 size, int samples, bool withDepth) {
    glGenFramebuffers(1, &buffers.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, buffers.framebuffer);
    const auto storage = [&](GLuint& buffer, GLenum format, GLenum attachment) {
        glGenRenderbuffers(1, &buffer);
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        if (samples > 1) {
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
        } else {
            glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
        }
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    storage(buffers.color, GL_RGBA8, GL_COLOR_ATTACHMENT0);
    if (withDepth) {
        storage(buffers.depth, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
    }
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GlRenderTargets::Free(Buffers& buffers) {
    glDeleteFramebuffers(1, &buffers.framebuffer);
    glDeleteRenderbuffers(1, &buffers.color);
    glDeleteRenderbuffers(1, &buffers.depth);
    buffers = {};
}

GLuint GlRenderTargets::Prepare(glm::ivec2 size) {
    if (size == size_ && scene_.framebuffer != 0) {
        return scene_.framebuffer;
    }
    Free(scene_);
    Free(resolve_);
    size_ = size;
    if (samples_ > 1 && (!Make(scene_, size, samples_, true) || !Make(resolve_, size, 1, false))) {
        Free(scene_);
        Free(resolve_);
        samples_ = 1;
    }
    if (samples_ <= 1) {
        Make(scene_, size, 1, true);
    }
    return scene_.framebuffer;
}

void GlRenderTargets::CopyTo(GLuint target) const {
    // A multisampled frame is resolved into a buffer of the same format first: a
    // resolving copy may not convert formats, and the target's format is not ours.
    GLuint source = scene_.framebuffer;
    if (resolve_.framebuffer != 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_.framebuffer);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        source = resolve_.framebuffer;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

GlRenderTargets::~GlRenderTargets() {
    Free(scene_);
    Free(resolve_);
}

} // namespace engine
