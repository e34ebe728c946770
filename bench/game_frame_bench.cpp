// The CPU cost of one frame of the shipped table at 1920x1080, mid-match (the bot has
// played for half a minute): the frame's updates, physics steps and widgets alone, then
// the render submission alone, offscreen on whatever OpenGL is here. The CPU column is
// the main thread's time; a software rasterizer's own threads are not counted.
#include <memory>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "bot_match.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/offscreen_context.h"

namespace {

constexpr glm::ivec2 kSize{1920, 1080};
constexpr float kFrame = 1.0f / 60.0f;

class Table : public BotMatch {
public:
    Table() : BotMatch(false) {
        if (!scene) {
            return;
        }
        engine::OffscreenContext::Result made = engine::OffscreenContext::Create(kSize);
        context = std::move(made.context);
        if (!context) {
            error = made.error;
            return;
        }
        renderer = engine::GlRenderer::Create(error);
        camera = scene->Find("Main Camera")->GetComponent<engine::Camera>();
    }

    std::unique_ptr<engine::OffscreenContext> context; // outlives the renderer
    std::unique_ptr<engine::GlRenderer> renderer;
    const engine::Camera* camera = nullptr;
};

// Updates, physics steps and widgets of one frame: all ours, no OpenGL.
void BM_TableFrameUpdate(benchmark::State& state) {
    engine::LogCapture quiet; // the table's log lines are not what is measured
    Table table;
    if (!table.scene) {
        state.SkipWithError(table.error.c_str());
        return;
    }
    for (auto _ : state) {
        table.Tick();
    }
}
BENCHMARK(BM_TableFrameUpdate)->Unit(benchmark::kMillisecond)->Iterations(600);

// The render submission of one frame: our collection and batching, and the driver's work
// on this thread for the calls we make.
void BM_TableFrameSubmission(benchmark::State& state) {
    engine::LogCapture quiet;
    Table table;
    if (!table.renderer) {
        state.SkipWithError(table.error.c_str());
        return;
    }
    table.renderer->Render(*table.scene, *table.camera, kSize); // builds meshes and textures
    glFinish();
    for (auto _ : state) {
        state.PauseTiming();
        table.Tick();
        state.ResumeTiming();
        table.renderer->Render(*table.scene, *table.camera, kSize);
        state.PauseTiming();
        glFinish(); // the software rasterizer's own threads are not this frame's CPU time
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = table.renderer->DrawCalls();
}
BENCHMARK(BM_TableFrameSubmission)->Unit(benchmark::kMillisecond)->Iterations(120);

} // namespace

BENCHMARK_MAIN();
