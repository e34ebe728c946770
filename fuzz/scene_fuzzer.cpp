// Loads a scene file and, when it loads, plays a few frames with a tap and a drag.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/components/register_engine_components.h"
#include "engine/core/scene.h"
#include "engine/input/finger_tracker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_loader.h"
#include "game/setup/class_wide_state.h"
#include "game/setup/register_game_components.h"
#include "null_log.h"

namespace {

const engine::ComponentRegistry& Registry() {
    // Built by the first call and shared by every later input, so registration runs once per
    // process.
    static const engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry made;
        engine::RegisterEngineComponents(made);
        game::RegisterGameComponents(made);
        return made;
    }();
    return registry;
}

// Touches are gathered before the tick, so a finger change made between two calls reaches the
// scene with the next frame.
void Frame(engine::Scene& scene, engine::FingerTracker& fingers) {
    constexpr float kFrame = 1.0f / 60.0f;
    engine::InputFrame input;
    input.touches = fingers.MakeTouches(kFrame);
    scene.SetInput(std::move(input));
    scene.Tick(kFrame);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static because the sink registers its own address, which has to stay valid across calls.
    static fuzz::NullLog log;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Many inputs run in one process, so state left by the previous one is reset before loading;
    // otherwise a result could depend on earlier inputs.
    game::ResetClassWideState();
    engine::SceneLoad load = engine::LoadSceneFromString(text, "fuzz.json", Registry());
    if (!load) {
        return 0;
    }
    engine::Scene& scene = *load.scene;
    engine::FingerTracker fingers;
    Frame(scene, fingers);
    fingers.FingerDown(0, {960, 540});
    Frame(scene, fingers);
    fingers.FingerUp(0);
    Frame(scene, fingers);
    fingers.FingerDown(1, {600, 200});
    for (int i = 1; i <= 6; ++i) {
        // The drag runs from (660, 240) at i = 1 to (960, 440) at i = 6, one frame per step.
        fingers.FingerMove(1, {600.0f + 60.0f * i, 200.0f + 40.0f * i});
        Frame(scene, fingers);
    }
    fingers.FingerUp(1);
    Frame(scene, fingers);
    return 0;
}
