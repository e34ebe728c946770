#pragma once

#include <optional>

namespace engine {

class InputSource;
class Scene;

struct HeadlessRun {
    std::optional<long> frames; // none: until the scene asks to quit
    float frameTime = 1.0f / 60.0f;
};

// Runs the scene at a fixed frame time, as fast as the CPU allows, polling input
// (may be null) before each frame. Returns the number of frames run.
long RunHeadless(Scene& scene, InputSource* input, const HeadlessRun& run);

} // namespace engine
