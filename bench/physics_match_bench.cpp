// Plays the seed-1 headless match as the app does (the shipped table, the bot on blue,
// the silent sound backend) and times the physics inside it: how long our physics
// step takes beside Bullet's own step within it, and the whole match.

#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/create_audio_backend.h"
#include "engine/components/register_engine_components.h"
#include "engine/core/random.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/headless_loop.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_loader.h"
#include "game/bot/blue_bot.h"
#include "game/match/score_manager.h"
#include "game/setup/register_game_components.h"
#include "synth/game_sounds.h"

namespace {

constexpr std::uint64_t kSeed = 1;
// Ends a match that shows no result after 72,000 frames, twenty minutes at 60 frames a second.
constexpr long kFrameLimit = 20 * 60 * 60;

// Each iteration plays a freshly loaded scene; setup, counters and teardown run while the timing
// is paused, so the library's time covers the play loop.
void SeededMatch(benchmark::State& state) {
    engine::ComponentRegistry registry;
    engine::RegisterEngineComponents(registry);
    game::RegisterGameComponents(registry);
    for (auto _ : state) {
        state.PauseTiming();
        // Seeding comes before the load so that any draws made while loading repeat too; the bot
        // takes the same seed separately.
        engine::Random::Seed(kSeed);
        engine::SceneLoad load =
            engine::LoadScene(std::string(TF_SOURCE_DIR) + "/assets/table.json", registry);
        if (!load) {
            state.SkipWithError("the table did not load");
            return;
        }
        engine::Scene& scene = *load.scene;
        engine::AudioSystem& audio = scene.System<engine::AudioSystem>();
        audio.SetBackend(engine::CreateAudioBackend(true, scene.GetTime()));
        sounds::RegisterGameSounds(audio.Clips());
        game::BlueBot bot(scene, kSeed);
        const engine::SceneObject* table = scene.FindWithTag("FootballTable");
        // Without the tagged table or its score component the loop below still ends, on a quit
        // request or at the frame limit, and goals reports -1.
        const game::ScoreManager* score =
            table ? table->GetComponent<game::ScoreManager>() : nullptr;
        engine::StepTimes times;
        scene.System<engine::PhysicsWorld>().TimeSteps(&times);
        state.ResumeTiming();

        long frames = 0;
        const auto start = std::chrono::steady_clock::now();
        while (frames < kFrameLimit && !scene.QuitRequested() &&
               !(score && score->MatchResultShown())) {
            frames += engine::RunHeadless(scene, &bot, {.frames = 1});
        }
        const std::chrono::duration<double> match = std::chrono::steady_clock::now() - start;

        state.PauseTiming();
        const std::chrono::duration<double> step = times.step;
        const std::chrono::duration<double> simulation = times.simulation;
        state.counters["frames"] = static_cast<double>(frames);
        // Packs the score into one number: 3 to 2 gives 32.
        state.counters["goals"] =
            score ? static_cast<double>(score->scorePlayer * 10 + score->scoreOpponent) : -1;
        state.counters["steps"] = static_cast<double>(times.steps);
        state.counters["simulation_s"] = simulation.count();
        state.counters["step_s"] = step.count();
        state.counters["step_per_simulation"] = step.count() / simulation.count();
        state.counters["match_per_simulation"] = match.count() / simulation.count();
        // Time per step spent outside Bullet: 0.5 s of steps holding 0.4 s of simulation, over
        // 10,000 steps, gives 10 microseconds.
        state.counters["glue_us_per_step"] =
            1e6 * (step.count() - simulation.count()) / static_cast<double>(times.steps);
        // The world was given the address of a local, so the pointer is withdrawn before `times`
        // goes out of scope.
        scene.System<engine::PhysicsWorld>().TimeSteps(nullptr);
        // Freed while paused; left to the destructor of `load`, the scene would be torn down after
        // ResumeTiming and be timed.
        load.scene.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(SeededMatch)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

BENCHMARK_MAIN();
