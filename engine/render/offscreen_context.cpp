/*
 * Makes an OpenGL context without a visible window, plus a framebuffer with one RGBA8 colour
 * buffer to draw into. Create() runs StartVideo, MakeContext and MakeFramebuffer in that order,
 * each returning an empty string on success or the reason it failed. Every step records what it
 * made in the object, so the destructor can undo a half-finished attempt as well as a complete
 * one. Bind() makes both the context and its framebuffer current again.
 */
#include "engine/render/offscreen_context.h"

#include <cstdlib>
#include <string>

#include <SDL2/SDL.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// SDL's EGL path warns and may fail without a runtime directory; give it a private one.
void EnsureRuntimeDirectory() {
    if (std::getenv("XDG_RUNTIME_DIR") != nullptr) {
        return;
    }
    const std::string directory = "/tmp/tablefootball-runtime-" + std::to_string(getuid());
    mkdir(directory.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", directory.c_str(), 0);
}

const char* ApiName(GlApi api) {
    return api == GlApi::Core33 ? "OpenGL 3.3 core" : "OpenGL ES 3.0";
}

} // namespace

OffscreenContext::Result OffscreenContext::Create(glm::ivec2 size, GlApi api) {
    const std::string failure = std::string("cannot make an offscreen ") + ApiName(api) +
                                " context of " + std::to_string(size.x) + "x" +
                                std::to_string(size.y) + " pixels: ";
    if (size.x < 1 || size.y < 1) {
        return {nullptr, failure + "the size must be at least 1x1"};
    }
    std::unique_ptr<OffscreenContext> made(new OffscreenContext());
    made->size_ = size;
    if (const std::string why = made->StartVideo(); !why.empty()) {
        return {nullptr, failure + why};
    }
    // A failed attempt leaves current whatever context was current before.
    SDL_Window* const priorWindow = SDL_GL_GetCurrentWindow();
    const SDL_GLContext priorContext = SDL_GL_GetCurrentContext();
    std::string why = made->MakeContext(api);
    if (why.empty()) {
        why = made->MakeFramebuffer();
    }
    if (!why.empty()) {
        // Destroyed before the earlier context is restored: creating the new context made it
        // current, and the destructor leaves none current in that case.
        made.reset();
        if (priorContext != nullptr) {
            SDL_GL_MakeCurrent(priorWindow, priorContext);
        }
        return {nullptr, failure + why};
    }
    return {std::move(made), {}};
}

std::string OffscreenContext::StartVideo() {
    EnsureRuntimeDirectory();
    // The hint matters only while SDL picks a video driver; video that is already running keeps
    // the one it has.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        // An SDL_VIDEODRIVER variable still wins over this hint.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return std::string("SDL video: ") + SDL_GetError();
    }
    // Set only after success, so the destructor's quit matches exactly one init; SDL counts these
    // per subsystem, and other users of video keep theirs.
    videoStarted_ = true;
    return {};
}

std::string OffscreenContext::MakeContext(GlApi api) {
    // SDL keeps these attributes globally, so values left from an earlier window would otherwise
    // shape this context.
    SDL_GL_ResetAttributes();
    const bool core = api == GlApi::Core33;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        core ? SDL_GL_CONTEXT_PROFILE_CORE : SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, core ? 3 : 0);
    // Drawing goes to a framebuffer of its own; the window only carries the context.
    window_ = SDL_CreateWindow("offscreen", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
        return std::string("window: ") + SDL_GetError();
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        return std::string("context: ") + SDL_GetError();
    }
    // The version comes as ten times the major plus the minor, so 3.3 is 33. A newer version of
    // the same API passes; desktop OpenGL in place of ES, or the reverse, does not.
    if (epoxy_is_desktop_gl() != core || epoxy_gl_version() < (core ? 33 : 30)) {
        const int version = epoxy_gl_version();
        return std::string("the driver gave ") + (epoxy_is_desktop_gl() ? "" : "ES ") +
               std::to_string(version / 10) + "." + std::to_string(version % 10);
    }
    return {};
}

std::string OffscreenContext::MakeFramebuffer() {
    GLint largest = 0;
    // Checked before any storage is requested, so an oversized request gets a message with the
    // actual limit.
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    if (size_.x > largest || size_.y > largest) {
        return "the driver allows at most " + std::to_string(largest) + " pixels each way";
    }
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.x, size_.y);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        return "the colour framebuffer is incomplete";
    }
    return {};
}

void OffscreenContext::Bind() const {
    SDL_GL_MakeCurrent(window_, context_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

OffscreenContext::~OffscreenContext() {
    // Another context that is current now stays current.
    SDL_Window* const currentWindow = SDL_GL_GetCurrentWindow();
    const SDL_GLContext current = SDL_GL_GetCurrentContext();
    if (context_ != nullptr) {
        // The names belong to this context, so it must be current while they are deleted. Names
        // still 0 after an early failure are ignored.
        SDL_GL_MakeCurrent(window_, context_);
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &color_);
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
    }
    // If this object's own context was the current one, it is gone by now and none is made
    // current.
    if (current != nullptr && current != context_) {
        SDL_GL_MakeCurrent(currentWindow, current);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

} // namespace engine
