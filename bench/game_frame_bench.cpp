// The CPU cost of one frame of the shipped table at 1920x1080: the frame's updates and
// physics steps, then the render submission, offscreen on whatever OpenGL is here.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/components/register_engine_components.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/offscreen_context.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_loader.h"
#include "game/core/register_game_components.h"

namespace {

constexpr glm::ivec2 kSize{1920, 1080};
constexpr float kFrame = 1.0f / 60.0f;

class Table {
public:
    Table() {
        engine::RegisterEngineComponents(registry_);
        game::RegisterGameComponents(registry_);
        engine::SceneLoad load =
            engine::LoadScene(std::string(TF_SOURCE_DIR) + "/assets/table.json", registry_);
        if (!load) {
            error = load.errors.empty() ? "the table did not load" : load.errors.front();
            return;
        }
        scene = std::move(load.scene);
        engine::InputFrame input;
        input.screenSize = kSize;
        scene->SetInput(input);
        scene->Tick(kFrame); // the table initializes and throws the ball in
        engine::OffscreenContext::Result made = engine::OffscreenContext::Create(kSize);
        context = std::move(made.context);
        if (!context) {
            error = made.error;
            return;
        }
        renderer = engine::GlRenderer::Create(error);
        camera = scene->Find("Main Camera")->GetComponent<engine::Camera>();
    }

    engine::ComponentRegistry registry_;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::OffscreenContext> context; // outlives the renderer
    std::unique_ptr<engine::GlRenderer> renderer;
    const engine::Camera* camera = nullptr;
    std::string error;
};

void BM_TableFrame(benchmark::State& state) {
    engine::LogCapture quiet; // the table's log lines are not what is measured
    Table table;
    if (!table.renderer) {
        state.SkipWithError(table.error.c_str());
        return;
    }
    table.renderer->Render(*table.scene, *table.camera, kSize); // builds meshes and textures
    glFinish();
    for (auto _ : state) {
        table.scene->Tick(kFrame);
        table.renderer->Render(*table.scene, *table.camera, kSize);
        state.PauseTiming();
        glFinish(); // the software rasterizer's own threads are not this frame's CPU time
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = table.renderer->DrawCalls();
}
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMillisecond)->Iterations(120);

} // namespace

BENCHMARK_MAIN();
