// What the goal replay costs: keeping one physics step's poses in the ring (a frame of
// play keeps two), one held frame of a replay on the shipped table, and the ring's
// memory (the ring_bytes counter).
#include <vector>

#include <benchmark/benchmark.h>

#include "bot_match.h"
#include "engine/core/log.h"
#include "game/replay/goal_replay.h"
#include "game/replay/pose_ring.h"

namespace {

constexpr std::size_t kTracked = 31; // the ball, eight rods, 22 figures

class Table : public BotMatch {
public:
    explicit Table(bool replay) : BotMatch(replay) {
        if (scene) {
            replay_ = scene->Find("FootballTable")->GetComponent<game::GoalReplay>();
        }
    }

    // Plays on until a goal's replay holds the match; false if none came in ten minutes.
    bool UntilReplay() {
        for (long frame = 0; frame < 10 * 60 * 60 && !replay_->Playing(); ++frame) {
            Tick();
        }
        return replay_->Playing();
    }
    const game::GoalReplay& Replay() const { return *replay_; }

private:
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
