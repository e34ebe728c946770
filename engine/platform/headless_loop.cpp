#include "engine/platform/headless_loop.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/input/input_source.h"

namespace engine {

long RunHeadless(Scene& scene, InputSource* input, const HeadlessRun& run) {
    // The scene clamps long frames; poll with the same duration so touch deltas and
    // the game clock agree.
    const float dt = std::clamp(run.frameTime, 0.0f, scene.Settings().maxFrameTime);
    long frames = 0;
    while (!scene.QuitRequested() && (!run.frames || frames < *run.frames)) {
        if (input) {
            scene.SetInput(input->Poll(scene.GetTime().sessionTime + dt, dt));
        }
        scene.Tick(dt);
        ++frames;
    }
    return frames;
}

} // namespace engine
