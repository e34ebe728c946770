/*
 * Brings up SDL video, a window and an OpenGL context in that order, undoing the earlier steps
 * when a later one fails. The finished SdlWindow owns all three and releases them in reverse.
 * While it lives, PumpEvents drains SDL's queue, acts on close and F11, and passes the events on
 * to the input source.
 */
#include "engine/platform/sdl_window.h"

#include <string_view>

#include <SDL2/SDL.h>

#include "engine/core/log.h"
#include "engine/input/sdl_input_source.h"

namespace engine {

namespace {

// SDL falls back to these where no display is reachable; a window there is never seen.
bool ShowsNothing(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

// Reads SDL's last error, so call it before any cleanup, which could replace that message.
WindowResult Failure(const std::string& reason) {
    return WindowResult{.error = reason + ": " + SDL_GetError()};
}

} // namespace

WindowResult SdlWindow::Create(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return Failure("cannot start SDL video");
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL video can start successfully on a driver without a display, so success above does not
    // prove that a window would be seen.
    if (!options.hidden && ShowsNothing(driver ? driver : "")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return WindowResult{.error = std::string("no display to show a window on (SDL video "
                                                 "driver \"") +
                                     driver + "\")"};
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.size.x, options.size.y, flags);
    if (!window) {
        // The message is built before the subsystem shuts down, while SDL still holds the reason.
        WindowResult failure = Failure("cannot open a window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return failure;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        WindowResult failure = Failure("cannot create an OpenGL 3.3 core context");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return failure;
    }
    // Missing vsync is not a failure: the window works without it, and Swap then does not wait for
    // the display.
    if (SDL_GL_SetSwapInterval(1) != 0) {
        Log::Info("no vsync: frames are paced by the clock alone");
    }
    return WindowResult{.window = std::unique_ptr<SdlWindow>(new SdlWindow(window, context))};
}

SdlWindow::SdlWindow(SDL_Window* window, void* context) : window_(window), context_(context) {}

SdlWindow::~SdlWindow() {
    // The context goes before the window it was made for, and the video subsystem goes last
    // because both depend on it.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlWindow::DrawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

bool SdlWindow::Visible() const {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    return (flags & SDL_WINDOW_SHOWN) && !(flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

bool SdlWindow::Fullscreen() const {
    // The desktop flag contains SDL's plain fullscreen bit, so testing for any common bit reports
    // either kind of fullscreen.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("cannot change fullscreen: ") + SDL_GetError());
    }
}

void SdlWindow::PumpEvents(SdlInputSource* input) {
    const Uint32 id = SDL_GetWindowID(window_);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // A close event counts only when it carries this window's id. Nothing here clears the flag
        // again, so a close request stays set.
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.windowID == id &&
             event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            closeRequested_ = true;
        } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 &&
                   !event.key.repeat) {
            SetFullscreen(!Fullscreen());
        }
        // Outside the branches above, so input also sees the quit, close and F11 events already
        // acted on.
        if (input) {
            input->HandleEvent(event);
        }
    }
}

} // namespace engine
