#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/input/input_source.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/headless_loop.h"
#include "engine/platform/paced_loop.h"

namespace engine {
namespace {

// A frame time that binary floating point holds exactly keeps the expected batches
// free of rounding.
constexpr float kFrame = 1.0f / 64.0f;

// A clock that only moves when the loop sleeps or presents a picture. With a
// refresh rate, presenting waits for the next refresh, as vsync does.
class FakeHost : public LoopHost {
public:
    double refresh = kFrame;    // seconds between refreshes; 0: presenting is instant
    int closeAtPump = -1;       // the pump that reports the window closed
    std::vector<double> stalls; // extra seconds taken by the first renders, in order

    double Now() override { return now; }
    void Sleep(double seconds) override {
        EXPECT_GT(seconds, 0.0);
        now += seconds;
    }
    bool PumpEvents() override { return ++pumps != closeAtPump; }
    void Render() override {
        batches.push_back(frameCounter ? *frameCounter - framesAtLastRender : 0);
        framesAtLastRender = frameCounter ? *frameCounter : 0;
        if (batches.size() <= stalls.size()) {
            now += stalls[batches.size() - 1];
        }
        if (refresh > 0.0) {
            now = (std::floor(now / refresh) + 1.0) * refresh;
        }
    }

    double now = 0.0;
    int pumps = 0;
    const long* frameCounter = nullptr; // frames run so far, read at each render
    long framesAtLastRender = 0;
    std::vector<long> batches; // frames run before each render
};

// Counts frames as the loop polls, and keeps the times it was polled with.
class CountingInput : public InputSource {
public:
    explicit CountingInput(float frameTime) : frameTime_(frameTime) {}
    InputFrame Poll(double frameTime, float deltaTime) override {
        ++frames;
        times.push_back(frameTime);
        EXPECT_EQ(deltaTime, frameTime_);
        return {};
    }
    float frameTime_;
    long frames = 0;
    std::vector<double> times;
};

struct Pacing {
    const char* name;
    double refresh;
    std::vector<double> stalls;
    std::vector<long> batches; // frames before each of the first renders
};

void PrintTo(const Pacing& pacing, std::ostream* out) {
    *out << pacing.name;
}

class PacedLoopTest : public ::testing::TestWithParam<Pacing> {};

TEST_P(PacedLoopTest, RunsSixtyFramesPerRealSecondWhateverTheDisplay) {
    const Pacing& pacing = GetParam();
    Scene scene;
    CountingInput input(kFrame);
    FakeHost host;
    host.refresh = pacing.refresh;
    host.stalls = pacing.stalls;
    host.frameCounter = &input.frames;
    const long run = RunPaced(scene, &input, PacedRun{.frames = 240, .frameTime = kFrame}, host);

    EXPECT_EQ(run, 240);
    EXPECT_EQ(scene.GetTime().frameCount, 240);
    const std::vector<long> first(host.batches.begin(),
                                  host.batches.begin() +
                                      std::min(host.batches.size(), pacing.batches.size()));
    EXPECT_EQ(first, pacing.batches);
    for (long batch : host.batches) {
        EXPECT_GE(batch, 1) << "a picture is drawn only after frames ran";
        EXPECT_LE(batch, 5);
    }
    // Real time is game time, but for a stall less the cap's frames that made up for it.
    double lost = 0.0;
    for (double stall : pacing.stalls) {
        lost += stall > 0.0 ? stall - 4.0 * kFrame : 0.0;
    }
    EXPECT_NEAR(host.now, 240.0 * kFrame + lost, 2.0 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, PacedLoopTest,
    ::testing::Values(Pacing{"refreshAtTheFrameRate", kFrame, {}, {1, 1, 1, 1, 1, 1, 1, 1}},
                      Pacing{"refreshAtHalfTheFrameRate", 2 * kFrame, {}, {1, 1, 2, 2, 2, 2}},
                      Pacing{"refreshAtTwiceTheFrameRate", kFrame / 2, {}, {1, 1, 1, 1, 1, 1}},
                      Pacing{"noVsync", 0.0, {}, {1, 1, 1, 1, 1, 1}},
                      // One render stalls for a second: the next update runs the cap of
                      // five frames, not sixty, and play carries on at one a refresh.
                      Pacing{"stall", kFrame, {0, 0, 1.0}, {1, 1, 1, 5, 1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PacedLoopStopTest, StopsWhenTheWindowClosesOrTheSceneQuits) {
    {
        Scene scene;
        FakeHost host;
        host.closeAtPump = 4;
        EXPECT_EQ(RunPaced(scene, nullptr, PacedRun{.frameTime = kFrame}, host), 2)
            << "pump 1 finds no frame due, 2 and 3 precede a frame each";
    }
    {
        struct Quitter : Component {
            void OnFrameUpdate() override {
                if (GetScene().GetTime().frameCount == 7) {
                    GetScene().RequestQuit();
                }
            }
        };
        Scene scene;
        scene.CreateObject("quitter").AddComponent<Quitter>();
        FakeHost host;
        host.refresh = 3 * kFrame; // batches of 1, 2, 3, 3: the quit comes mid-batch
        EXPECT_EQ(RunPaced(scene, nullptr, PacedRun{.frameTime = kFrame}, host), 7);
    }
}

// A session recorded in the window replays headless: both loops poll at the same
// game times, to the last bit.
TEST(PacedLoopStopTest, PollsAtTheSameTimesAsTheHeadlessLoop) {
    Scene windowed;
    CountingInput windowedInput(1.0f / 60.0f);
    FakeHost host;
    host.refresh = 1.0 / 50.0;
    RunPaced(windowed, &windowedInput, PacedRun{.frames = 500}, host);

    Scene headless;
    CountingInput headlessInput(1.0f / 60.0f);
    RunHeadless(headless, &headlessInput, HeadlessRun{.frames = 500});

    EXPECT_EQ(windowedInput.times, headlessInput.times);
    EXPECT_EQ(windowed.GetTime().time, headless.GetTime().time);
}

TEST(FramePacerTest, CountsWholeFramesCapsThemAndKeepsTheRest) {
    FramePacer pacer(0.25, 5);
    EXPECT_EQ(pacer.Advance(0.125), 0);
    EXPECT_EQ(pacer.Advance(0.25), 1); // 0.375: one frame, 0.125 left
    EXPECT_EQ(pacer.Advance(0.5), 2);  // 0.625
    EXPECT_EQ(pacer.Advance(-1.0), 0); // a clock step back is no time
    EXPECT_EQ(pacer.Advance(10.0), 5); // 40 frames owed: five run, the rest dropped
    EXPECT_EQ(pacer.TimeUntilNextFrame(), 0.125);
    EXPECT_EQ(pacer.Advance(0.125), 1); // the dropped frames are not owed later
}

} // namespace
} // namespace engine
