/*
 * Connects an SdlWindow to the generic paced loop: RunWindowed wraps the window and the render
 * callback in a LoopHost and leaves all pacing to RunPaced.
 */
#include "engine/platform/windowed_loop.h"

#include <chrono>
#include <thread>

#include "engine/platform/paced_loop.h"
#include "engine/platform/sdl_window.h"

namespace engine {

namespace {

// Holds only references and a raw pointer, so the window, input source and render callback must
// outlive it; RunWindowed keeps it on the stack for the length of one call.
class WindowHost : public LoopHost {
public:
    WindowHost(SdlWindow& window, SdlInputSource* events, const std::function<void()>& render)
        : window_(window), events_(events), render_(render) {}

    double Now() override {
        // The steady clock never goes backwards, as LoopHost requires, even when the system time
        // is changed.
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    void Sleep(double seconds) override {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }

    bool PumpEvents() override {
        window_.PumpEvents(events_);
        return !window_.CloseRequested();
    }

    void Render() override {
        if (render_) {
            render_();
        }
        // Swaps even without a render callback, so any vsync wait still happens.
        window_.Swap();
    }

private:
    SdlWindow& window_;
    SdlInputSource* events_;
    const std::function<void()>& render_;
};

} // namespace

long RunWindowed(Scene& scene, SdlWindow& window, SdlInputSource* events, InputSource* input,
                 const WindowedRun& run) {
    WindowHost host(window, events, run.render);
    return RunPaced(scene, input, PacedRun{.frames = run.frames}, host);
}

} // namespace engine
