/*
 * Drives the scene from the host's clock: each pass pumps events, asks the pacer how many frames
 * are due, runs them and renders once. When none is due it sleeps until the next one and draws
 * nothing.
 */
#include "engine/platform/paced_loop.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/input/input_source.h"
#include "engine/platform/frame_pacer.h"

namespace engine {

long RunPaced(Scene& scene, InputSource* input, const PacedRun& run, LoopHost& host) {
    // One clamped duration serves the pacer, the input poll and the tick. At 1/60 s, 0.035 s of
    // real time makes two frames due.
    const float dt = std::clamp(run.frameTime, 0.0f, scene.Settings().maxFrameTime);
    FramePacer pacer(dt, run.maxFramesPerUpdate);
    long frames = 0;
    const auto finished = [&] {
        return scene.QuitRequested() || (run.frames && frames >= *run.frames);
    };
    double last = host.Now();
    while (!finished() && host.PumpEvents()) {
        const double now = host.Now();
        const int due = pacer.Advance(now - last);
        last = now;
        if (due == 0) {
            host.Sleep(pacer.TimeUntilNextFrame());
            continue;
        }
        bool closed = false;
        for (int i = 0; i < due && !finished(); ++i) {
            // The first frame's events were pumped by the check above.
            if (i > 0 && !host.PumpEvents()) {
                closed = true;
                break;
            }
            if (input) {
                scene.SetInput(input->Poll(scene.GetTime().sessionTime + dt, dt));
            }
            scene.Tick(dt);
            ++frames;
        }
        // Also reached when the window closes partway through a batch, so the frames already run
        // are drawn.
        host.Render();
        if (closed) {
            break;
        }
    }
    return frames;
}

} // namespace engine
