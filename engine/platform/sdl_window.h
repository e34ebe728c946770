#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace engine {

class SdlInputSource;
class SdlWindow;

struct WindowOptions {
    std::string title = "Table football";
    glm::ivec2 size{1920, 1080}; // in window points; pixels unless the screen is high-DPI
    // Never shown: for screenshots and tests. Only a hidden window may use SDL's
    // offscreen video driver.
    bool hidden = false;
};

// A window, or why there is none.
struct WindowResult {
    std::unique_ptr<SdlWindow> window{};
    std::string error{}; // empty when window is set

    bool Ok() const { return window != nullptr; }
};

// The game's one window: resizable, high-DPI aware, with a current OpenGL 3.3 core
// context and vsync where the driver offers it. F11 toggles desktop fullscreen.
// Owns SDL's video subsystem while it lives.
class SdlWindow {
public:
    // Fails, with a reason to report, where there is no display to show a window
    // on or no OpenGL 3.3 core context to be had.
    static WindowResult Create(const WindowOptions& options = {});
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    // Valid while this window lives; for input that follows the window's size.
    SDL_Window* Handle() const { return window_; }
    // The size of what OpenGL draws into, in pixels.
    glm::ivec2 DrawableSize() const;
    // Shown on the screen and not minimised.
    bool Visible() const;
    // Shows what was drawn; with vsync, waits for the display's next refresh.
    void Swap();

    bool Fullscreen() const;
    void SetFullscreen(bool fullscreen);

    // Takes every pending SDL event: a quit or this window's close marks the window
    // closed, F11 toggles fullscreen, and each event also goes to input (may be null).
    void PumpEvents(SdlInputSource* input);
    bool CloseRequested() const { return closeRequested_; }

private:
    SdlWindow(SDL_Window* window, void* context);

    SDL_Window* window_;
    void* context_; // the OpenGL context
    bool closeRequested_ = false;
};

} // namespace engine
