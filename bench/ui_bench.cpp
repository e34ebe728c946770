/*
 * Measures two costs of the same menu scene: building the UI draw list and handling one frame of
 * UI input. Both benchmarks fill their own scene, which ends its setup with one tick, and do all
 * preparation before the timed loop, so the figures cover only the repeated call.
 */
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_input.h"

namespace {

// A table of 300 plain objects beside a menu of ten labelled buttons, on a 1920 x 1080
// screen with one finger down.
void BuildMenuScene(engine::Scene& scene) {
    engine::SceneObject& table = scene.CreateObject("Table");
    for (int i = 0; i < 300; ++i) {
        // These get no UI components here, so they enlarge the scene without adding widgets.
        scene.CreateObject("Part" + std::to_string(i), &table);
    }
    engine::SceneObject& canvas = scene.CreateObject("Menu");
    canvas.AddComponent<engine::Canvas>();
    for (int i = 0; i < 10; ++i) {
        engine::SceneObject& button = scene.CreateObject("Button" + std::to_string(i), &canvas);
        // Steps of 90 against a height of 80 leave gaps of 10; the last button sits at 100 + 90 *
        // 9 = 910.
        button.GetTransform().SetLocalPosition({960.0f, 100.0f + 90.0f * i, 0.0f});
        button.AddComponent<engine::RectTransform>().SetSize({400.0f, 80.0f});
        button.AddComponent<engine::Image>();
        button.AddComponent<engine::Button>();
        engine::SceneObject& label = scene.CreateObject("Label", &button);
        engine::Text& text = label.AddComponent<engine::Text>();
        text.SetText("Level " + std::to_string(i + 1));
        text.SetFontSize(40.0f);
    }
    engine::InputFrame input;
    // The finger rests at the position of the second button: 100 + 90 * 1 = 190.
    input.touches.push_back({0, engine::TouchPhase::Stationary, {960.0f, 190.0f}});
    scene.SetInput(input);
    scene.Tick(0.016f);
}

void BM_BuildUiDrawList(benchmark::State& state) {
    engine::Scene scene;
    BuildMenuScene(scene);
    engine::UiDrawListBuilder builder;
    builder.Build(scene); // glyphs rasterised once
    for (auto _ : state) {
        // Keeps the compiler from discarding the otherwise unused result.
        benchmark::DoNotOptimize(builder.Build(scene));
    }
}
BENCHMARK(BM_BuildUiDrawList);

void BM_UiInputFrame(benchmark::State& state) {
    engine::Scene scene;
    BuildMenuScene(scene);
    engine::UiInput& input = scene.System<engine::UiInput>();
    for (auto _ : state) {
        input.FrameUpdate(0.016f);
    }
}
BENCHMARK(BM_UiInputFrame);

} // namespace
