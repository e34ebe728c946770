// What the goal replay costs: keeping one physics step's poses in the ring (a frame of
// play keeps two), one held frame of a replay on the shipped table, and the ring's
// memory (the ring_bytes counter).
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/components/register_engine_components.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/platform/headless_loop.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_loader.h"
#include "game/bot/blue_bot.h"
#include "game/core/register_game_components.h"
#include "game/replay/goal_replay.h"
#include "game/replay/pose_ring.h"

namespace {

constexpr long kWarmUpFrames = 30 * 60;
constexpr std::size_t kTracked = 31; // the ball, eight rods, 22 figures

class Table {
public:
    explicit Table(bool replay) {
        engine::RegisterEngineComponents(registry_);
        game::RegisterGameComponents(registry_);
        engine::SceneLoad load =
            engine::LoadScene(std::string(TF_SOURCE_DIR) + "/assets/table.json", registry_);
        if (!load) {
            error = load.errors.empty() ? "the table did not load" : load.errors.front();
            return;
        }
        scene = std::move(load.scene);
        engine::Random::Seed(1);
        replay_ = scene->Find("FootballTable")->GetComponent<game::GoalReplay>();
        replay_->SetEnabled(replay);
        bot = std::make_unique<game::BlueBot>(*scene, 1);
        engine::RunHeadless(*scene, bot.get(), {.frames = kWarmUpFrames});
    }

    void Tick() { engine::RunHeadless(*scene, bot.get(), {.frames = 1}); }
    // Plays on until a goal's replay holds the match; false if none came in ten minutes.
    bool UntilReplay() {
        for (long frame = 0; frame < 10 * 60 * 60 && !replay_->Playing(); ++frame) {
            Tick();
        }
        return replay_->Playing();
    }
    const game::GoalReplay& Replay() const { return *replay_; }

    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<game::BlueBot> bot;
    std::string error;

private:
    engine::ComponentRegistry registry_;
    game::GoalReplay* replay_ = nullptr;
};

// One physics step's poses copied into the ring, as the replay keeps them.
void BM_RingKeepsOneStep(benchmark::State& state) {
    engine::Scene scene;
    std::vector<engine::Transform*> transforms;
    for (std::size_t i = 0; i < kTracked; ++i) {
        engine::Transform& transform = scene.CreateObject("o").GetTransform();
        transform.SetLocalPosition(glm::vec3(static_cast<float>(i), 0.87f, 0.1f));
        transforms.push_back(&transform);
    }
    game::PoseRing ring(kTracked, 480);
    for (auto _ : state) {
        const std::span<game::RecordedPose> poses = ring.Push(true);
        for (std::size_t i = 0; i < kTracked; ++i) {
            poses[i] = {transforms[i]->LocalPosition(), transforms[i]->LocalRotation()};
        }
        benchmark::DoNotOptimize(poses.data());
    }
    state.counters["ring_bytes"] = static_cast<double>(ring.Bytes());
}
BENCHMARK(BM_RingKeepsOneStep);

// One held frame of a replay: the poses of the frame shown, no simulation.
void BM_ReplayFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    Table table(true);
    if (!table.scene || !table.UntilReplay()) {
        state.SkipWithError(table.scene ? "no goal was replayed" : table.error.c_str());
        return;
    }
    for (auto _ : state) {
        table.Tick();
    }
    if (!table.Replay().Playing()) {
        state.SkipWithError("the replay ended before the measurement did");
    }
    state.counters["ring_bytes"] = static_cast<double>(table.Replay().Ring()->Bytes());
}
BENCHMARK(BM_ReplayFrame)->Unit(benchmark::kMicrosecond)->Iterations(150);

} // namespace

BENCHMARK_MAIN();
