// The first frame of a scene of n shipped tables side by side, in which every component
// of every table starts: its cost should grow with n, not with n squared.
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/components/register_engine_components.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_loader.h"
#include "game/setup/class_wide_state.h"
#include "game/setup/register_game_components.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTableSpacing = 3.0f; // along z, clear of the next table

// The shipped scene with its table object n times over, each table beside the last.
std::string Tables(int n) {
    std::ifstream file(std::string(TF_SOURCE_DIR) + "/assets/table.json");
    std::stringstream text;
    text << file.rdbuf();
    nlohmann::ordered_json scene = nlohmann::ordered_json::parse(text.str());
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (const nlohmann::ordered_json& object : scene["objects"]) {
        if (object.value("template", "") != "FootballTable") {
            objects.push_back(object);
            continue;
        }
        for (int i = 0; i < n; ++i) {
            nlohmann::ordered_json table = object;
            table["position"] = {0.0f, 0.0f, kTableSpacing * static_cast<float>(i)};
            if (i > 0) { // siblings need names of their own
                table["name"] = "FootballTable " + std::to_string(i);
            }
            objects.push_back(table);
        }
    }
    scene["objects"] = objects;
    return scene.dump();
}

void BM_FirstFrame(benchmark::State& state) {
    engine::LogCapture quiet; // n tables' log lines are not what is measured
    const std::string text = Tables(static_cast<int>(state.range(0)));
    engine::ComponentRegistry registry;
    engine::RegisterEngineComponents(registry);
    game::RegisterGameComponents(registry);
    for (auto _ : state) {
        state.PauseTiming();
        game::ResetClassWideState();
        engine::Random::Seed(1);
        engine::SceneLoad load = engine::LoadSceneFromString(text, "tables.json", registry);
        if (!load) {
            state.SkipWithError(load.errors.empty() ? "the tables did not load"
                                                    : load.errors.front().c_str());
            return;
        }
        state.ResumeTiming();
        load.scene->Tick(kFrame);
        state.PauseTiming();
        load.scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstFrame)->Arg(1)->Arg(32)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
