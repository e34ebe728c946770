#pragma once

#include <optional>

namespace engine {

class InputSource;
class Scene;

// What a loop paced to the wall clock needs from where it runs: the window in play,
// a fake clock in tests.
class LoopHost {
public:
    virtual ~LoopHost() = default;

    // Real seconds from any fixed origin; never decreasing.
    virtual double Now() = 0;
    virtual void Sleep(double seconds) = 0;
    // Handles pending window events before a game frame; false once the window
    // was closed.
    virtual bool PumpEvents() = 0;
    // Draws the current state and shows it. With vsync this waits for the display.
    virtual void Render() = 0;
};

struct PacedRun {
    std::optional<long> frames{};   // none: until the window closes or the scene quits
    float frameTime = 1.0f / 60.0f; // game seconds per frame, above 0
    int maxFramesPerUpdate = 5;
};

// Runs the scene in fixed frames of run.frameTime game seconds, as many as the
// real time since the last ones asks for (at most run.maxFramesPerUpdate at once),
// then renders once. Before each frame it pumps events and polls input (may be
// null) exactly as RunHeadless does, so a session plays the same either way.
// Stops when the host's window closes, the scene asks to quit or run.frames have
// run. Returns the number of frames run.
long RunPaced(Scene& scene, InputSource* input, const PacedRun& run, LoopHost& host);

} // namespace engine
