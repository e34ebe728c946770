/*
 * Times the loading of generated scene text held in memory at two sizes and fits a growth curve,
 * so no disk access enters the figures.
 */
#include <string>

#include <benchmark/benchmark.h>

#include "engine/scene/component_registry.h"
#include "engine/scene/scene_loader.h"

namespace {

// Scene files of n siblings, n templates or n fields: the load time should grow with n,
// not with n squared.
std::string Siblings(int n) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < n; ++i) {
        // The comma goes before each entry but the first: n = 2 gives {"name": "o0"},{"name":
        // "o1"}.
        text.append(i ? "," : "").append(R"({"name": "o)").append(std::to_string(i)).append("\"}");
    }
    return text + "]}";
}

std::string Templates(int n) {
    std::string text = R"({"templates": {)";
    for (int i = 0; i < n; ++i) {
        text.append(i ? ",\"t" : "\"t").append(std::to_string(i)).append("\": {}");
    }
    return text + "}}";
}

// The text and the registry are made before the timed loop. The generated scenes name no
// components, so the registry stays empty. Complexity() needs the n set at the end.
template <std::string (*kMake)(int)> void BM_Load(benchmark::State& state) {
    const std::string text = kMake(static_cast<int>(state.range(0)));
    const engine::ComponentRegistry registry;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::LoadSceneFromString(text, "bench.json", registry));
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_Load<Siblings>)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Load<Templates>)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
