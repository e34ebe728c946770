/*
 * Opens a hidden SDL window with an OpenGL context and sets up a renderbuffer-backed framebuffer,
 * so that tests can draw and read pixels back with no display. The constructor stops at its first
 * failure and keeps the reason in error_, so callers check Error() before they draw. On success it
 * leaves the context current and the framebuffer bound. Clear, Pixel and Save act on the current
 * binding, so code that draws in between must leave it in place.
 */
#include "ui_offscreen_gl.h"

#include <algorithm>
#include <cstdlib>

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

namespace engine::ui_test {

OffscreenGl::OffscreenGl(int width, int height) : width_(width), height_(height) {
    // Mesa wants a runtime directory even when it draws nowhere.
    setenv("XDG_RUNTIME_DIR", "/tmp", 0);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("SDL offscreen video: ") + SDL_GetError();
        return;
    }
    // Attributes apply to windows and contexts created after them, so they are set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_Window* window =
        SDL_CreateWindow("ui test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    window_ = window;
    if (!window) {
        error_ = std::string("SDL window: ") + SDL_GetError();
        return;
    }
    context_ = SDL_GL_CreateContext(window);
    if (!context_) {
        error_ = std::string("GL 3.3 core context: ") + SDL_GetError();
        return;
    }
    glGenRenderbuffers(1, &colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error_ = "the offscreen framebuffer is incomplete";
    }
}

// Runs after a half-finished constructor too, hence the null checks. The GL objects go while their
// context still exists, then the context, then the window it was made for.
OffscreenGl::~OffscreenGl() {
    if (context_) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &colorBuffer_);
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void OffscreenGl::Clear(glm::vec4 color) {
    glViewport(0, 0, width_, height_);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

glm::vec4 OffscreenGl::Pixel(int x, int y) const {
    unsigned char rgba[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return glm::vec4(rgba[0], rgba[1], rgba[2], rgba[3]) / 255.0f;
}

void OffscreenGl::Save(const std::filesystem::path& path) const {
    // The cast comes first so that the whole product is computed in size_t rather than int.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Rows come bottom first.
    const std::size_t stride = static_cast<std::size_t>(width_) * 4;
    std::vector<unsigned char> topFirst(pixels.size());
    for (int row = 0; row < height_; ++row) {
        // Flips the image: at height 360, row 0 of the output is row 359 of what GL returned.
        std::copy_n(pixels.begin() + (height_ - 1 - row) * stride, stride,
                    topFirst.begin() + row * stride);
    }
    stbi_write_png(path.c_str(), width_, height_, 4, topFirst.data(), static_cast<int>(stride));
}

} // namespace engine::ui_test
