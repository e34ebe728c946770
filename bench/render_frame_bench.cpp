// The CPU cost of drawing a table-sized scene at 1920x1080 offscreen.
//
//   render_frame_bench [benchmark flags]
//   render_frame_bench --screenshot FILE.png [--level 1|2|3]   writes one frame instead
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/render/gl_renderer.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/screenshot.h"
#include "render_table_scene.h"

namespace {

constexpr glm::ivec2 kSize{1920, 1080};

struct Setup {
    std::unique_ptr<engine::OffscreenContext> context; // outlives the renderer
    std::unique_ptr<engine::GlRenderer> renderer;
    bench::TableScene table;
    std::string error;
};

Setup MakeSetup() {
    Setup setup;
    engine::OffscreenContext::Result made = engine::OffscreenContext::Create(kSize);
    setup.context = std::move(made.context);
    setup.error = made.error;
    if (setup.context) {
        setup.renderer = engine::GlRenderer::Create(setup.error);
    }
    setup.table = bench::MakeTableScene(kSize, 1);
    if (setup.renderer) {
        // The first frame synthesizes textures and builds meshes; measure the ones after.
        setup.renderer->Render(*setup.table.scene, *setup.table.camera, kSize);
        glFinish();
    }
    return setup;
}

void Report(benchmark::State& state, const Setup& setup) {
    state.counters["draw_calls"] = setup.renderer->DrawCalls();
    state.counters["renderers"] = setup.table.renderers;
    state.counters["samples"] = setup.renderer->Samples();
}

// Building and submitting the frame's commands on the calling thread; the software
// rasterizer's work is waited for outside the timing.
void BM_RenderSubmission(benchmark::State& state) {
    Setup setup = MakeSetup();
    if (!setup.renderer) {
        state.SkipWithError(setup.error.c_str());
        return;
    }
    for (auto _ : state) {
        setup.renderer->Render(*setup.table.scene, *setup.table.camera, kSize);
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    Report(state, setup);
}
BENCHMARK(BM_RenderSubmission)->Unit(benchmark::kMillisecond);

// A whole frame until its pixels are done, in wall-clock time: the frame rate.
void BM_RenderFrameUntilDone(benchmark::State& state) {
    Setup setup = MakeSetup();
    if (!setup.renderer) {
        state.SkipWithError(setup.error.c_str());
        return;
    }
    for (auto _ : state) {
        setup.renderer->Render(*setup.table.scene, *setup.table.camera, kSize);
        glFinish();
    }
    Report(state, setup);
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderFrameUntilDone)->Unit(benchmark::kMillisecond)->UseRealTime();

int Screenshot(const std::string& path, int level) {
    const bench::TableScene table = bench::MakeTableScene(kSize, level);
    const std::string error = engine::SaveScreenshot(*table.scene, *table.camera, kSize, path);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string screenshot;
    int level = 1;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0) {
            screenshot = argv[++i];
        } else if (std::strcmp(argv[i], "--level") == 0) {
            level = std::atoi(argv[++i]);
            if (level < 1 || level > 3) {
                std::fprintf(stderr, "--level expects 1, 2 or 3, got \"%s\"\n", argv[i]);
                return 2;
            }
        }
    }
    if (!screenshot.empty()) {
        return Screenshot(screenshot, level);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
