#include <string>

#include <benchmark/benchmark.h>

#include "engine/components/register_engine_components.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_loader.h"

namespace {

// Scene files of n siblings, n templates or n components on one object: the load time
// should grow with n, not with n squared.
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

std::string Components(int n) {
    std::string text = R"({"objects": [{"name": "o", "components": [)";
    for (int i = 0; i < n; ++i) {
        text.append(i ? "," : "").append(R"({"type": "Renderer"})");
    }
    return text + "]}]}";
}

template <std::string (*kMake)(int)> void BM_Load(benchmark::State& state) {
    const std::string text = kMake(static_cast<int>(state.range(0)));
    engine::ComponentRegistry registry;
    engine::RegisterEngineComponents(registry);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::LoadSceneFromString(text, "bench.json", registry));
    }
    state.SetComplexityN(state.range(0));
}

// Under the loader's bounds of 20,000 objects and 50,000 components.
BENCHMARK(BM_Load<Siblings>)->Arg(1900)->Arg(19000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Load<Templates>)->Arg(1900)->Arg(19000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Load<Components>)->Arg(4900)->Arg(49000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
