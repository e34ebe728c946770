#pragma once

#include <functional>
#include <optional>

namespace engine {

class InputSource;
class Scene;
class SdlInputSource;
class SdlWindow;

struct WindowedRun {
    std::optional<long> frames{}; // none: until the window closes or the scene quits
    // Draws one picture into the window's OpenGL context after each batch of frames;
    // the loop then shows it. Empty: nothing is drawn.
    std::function<void()> render{};
};

// Plays the scene in the window in fixed 1/60 s frames paced to the wall clock
// (see RunPaced). events receives the window's input events (null when input comes
// from elsewhere, as in a replay); input is polled before each frame (may be null,
// may be events itself or a recorder around it). Returns the number of frames run.
long RunWindowed(Scene& scene, SdlWindow& window, SdlInputSource* events, InputSource* input,
                 const WindowedRun& run);

} // namespace engine
