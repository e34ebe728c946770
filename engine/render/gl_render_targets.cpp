/*
 * Draws frames into renderbuffers of its own and then copies the picture into a target
 * framebuffer. Prepare comes first: it chooses sample count and colour format, remakes the buffers
 * when a frame no longer fits them, and leaves behind the size and flags that CopyTo goes by.
 * CopyTo then blits once, or resolves into a second buffer and blits from there. Both change the
 * framebuffer bindings without restoring them, so the caller binds what it needs afterwards.
 */
#include "engine/render/gl_render_targets.h"

namespace engine {

namespace {

// The colour format a resolving copy can write into the target unchanged (a resolve may
// not convert formats): GL_RGBA8 or GL_RGB8, or 0 for any other target, a multisampled
// one or one the driver will not describe.
GLenum ResolvableFormat(GLuint target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    // The default framebuffer names its colour buffer differently from the attachment points of a
    // framebuffer object.
    const GLenum attachment = target == 0 ? GL_BACK_LEFT : GL_COLOR_ATTACHMENT0;
    const auto ask = [&](GLenum name) {
        GLint value = -1;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, name, &value);
        return value;
    };
    const GLint red = ask(GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE);
    const GLint green = ask(GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE);
    const GLint blue = ask(GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE);
    const GLint alpha = ask(GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE);
    const GLint type = ask(GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE);
    const GLint encoding = ask(GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING);
    bool refused = false;
    // Errors queue up, so the queue is emptied; a single one means the answers above cannot be
    // relied on.
    while (glGetError() != GL_NO_ERROR) {
        refused = true;
    }
    if (refused || sampleBuffers != 0 || red != 8 || green != 8 || blue != 8 ||
        type != GL_UNSIGNED_NORMALIZED || encoding != GL_LINEAR) {
        return 0;
    }
    return alpha == 8 ? GL_RGBA8 : alpha == 0 ? GL_RGB8 : 0;
}

} // namespace

// Overwrites the names in buffers, so they must be freed beforehand. On false the incomplete
// objects still exist and the caller frees them.
bool GlRenderTargets::Make(Buffers& buffers, glm::ivec2 size, int samples, bool withDepth,
                           GLenum format) {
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
    storage(buffers.color, format, GL_COLOR_ATTACHMENT0);
    if (withDepth) {
        storage(buffers.depth, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
    }
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// GL ignores the name 0, so buffers that were never made can be freed too. The reset to zeros is
// what Prepare and CopyTo read as "not made".
void GlRenderTargets::Free(Buffers& buffers) {
    glDeleteFramebuffers(1, &buffers.framebuffer);
    glDeleteRenderbuffers(1, &buffers.color);
    glDeleteRenderbuffers(1, &buffers.depth);
    buffers = {};
}

GLuint GlRenderTargets::Prepare(glm::ivec2 size, GLuint target, bool multisampled) {
    const int samples = multisampled ? samples_ : 1;
    if (size == size_ && target == target_ && samples == drawnSamples_ && scene_.framebuffer != 0) {
        return scene_.framebuffer;
    }
    Free(scene_);
    Free(resolve_);
    size_ = size;
    target_ = target;
    checked_ = false;
    // Only a resolve is strict about formats; a single-sampled blit may convert, so the driver is
    // not asked then.
    const GLenum resolvable = samples > 1 ? ResolvableFormat(target) : 0;
    direct_ = resolvable != 0;
    format_ = direct_ ? resolvable : GL_RGBA8;
    drawnSamples_ = samples;
    if (samples > 1 && !Make(scene_, size, samples, true, format_)) {
        Free(scene_);
        // Lowering samples_ too makes later multisampled requests match drawnSamples_; otherwise
        // the buffers would be remade every frame.
        samples_ = 1;
        drawnSamples_ = 1;
    }
    // Reached by single-sampled requests and after a refusal, when format_ may still be the
    // target's.
    if (drawnSamples_ <= 1) {
        direct_ = false;
        format_ = GL_RGBA8;
        Make(scene_, size, 1, true, format_);
    }
    return scene_.framebuffer;
}

void GlRenderTargets::Blit(GLuint from, GLuint to, glm::ivec2 toSize) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, toSize.x, toSize.y, GL_COLOR_BUFFER_BIT,
                      toSize == size_ ? GL_NEAREST : GL_LINEAR);
}

void GlRenderTargets::CopyTo(GLuint target, glm::ivec2 targetSize) {
    if (drawnSamples_ <= 1) {
        Blit(scene_.framebuffer, target, targetSize);
        return;
    }
    // Samples are resolved only between rectangles of one size.
    if (direct_ && targetSize == size_) {
        Blit(scene_.framebuffer, target, targetSize);
        if (checked_) {
            return;
        }
        // A driver may still call the formats different: then resolve into our own
        // buffer from now on, this frame included.
        checked_ = true;
        if (glGetError() == GL_NO_ERROR) {
            return;
        }
        // A blit that raises an error copies nothing, so the two-step path below still has the
        // whole frame to deliver.
        direct_ = false;
    }
    // Made on first need. Prepare frees it together with scene_, so its size and format always
    // match.
    if (resolve_.framebuffer == 0) {
        Make(resolve_, size_, 1, false, format_);
    }
    Blit(scene_.framebuffer, resolve_.framebuffer, size_);
    Blit(resolve_.framebuffer, target, targetSize);
}

GlRenderTargets::~GlRenderTargets() {
    Free(scene_);
    Free(resolve_);
}

} // namespace engine
