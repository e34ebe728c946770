#pragma once

#include <memory>
#include <string>

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

struct SDL_Window;

namespace engine {

enum class GlApi { Core33, Es30 };

// A hidden OpenGL context with a colour framebuffer of fixed size to draw into, for
// screenshots and pixel tests. It uses SDL's offscreen video driver (EGL, no display
// needed) unless the SDL_VIDEODRIVER environment variable names another, and gives
// XDG_RUNTIME_DIR a private directory when it is unset.
class OffscreenContext {
public:
    struct Result {
        std::unique_ptr<OffscreenContext> context;
        std::string error; // why there is no context; empty on success
    };

    // Makes the new context current on this thread with its framebuffer bound.
    static Result Create(glm::ivec2 size, GlApi api = GlApi::Core33);
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;
    ~OffscreenContext();

    glm::ivec2 Size() const { return size_; }
    GLuint Framebuffer() const { return framebuffer_; }
    // Makes the context current and binds its framebuffer.
    void Bind() const;

private:
    OffscreenContext() = default;
    // The steps of Create; each returns why it failed, empty on success.
    std::string StartVideo();
    std::string MakeContext(GlApi api);
    std::string MakeFramebuffer();

    glm::ivec2 size_{0};
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr; // SDL_GLContext
    bool videoStarted_ = false;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
};

} // namespace engine
