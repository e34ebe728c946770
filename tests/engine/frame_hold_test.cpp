#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/frame_hold.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

std::vector<std::string> calls;

struct Probe : Component {
    void OnStart() override { calls.push_back("start"); }
    void OnPhysicsStep() override { calls.push_back("physics"); }
    void OnFrameUpdate() override { calls.push_back("update"); }
    Sequence EveryFrame() {
        for (;;) {
            co_await NextFrame{};
            calls.push_back("sequence");
        }
    }
};

struct WorldProbe : SceneSystem {
    explicit WorldProbe(Scene&) {}
    void PhysicsStep(float) override { calls.push_back("world step"); }
    void FrameUpdate(float) override { calls.push_back("system"); }
};

// Holds for `frames` frames, noting each with its time and the touches it saw.
struct CountedHold : FrameHold {
    Scene* scene = nullptr;
    int frames = 0;
    std::vector<float> times;
    bool HeldFrame(float deltaTime) override {
        times.push_back(deltaTime);
        calls.push_back("held " + std::to_string(scene->Input().touches.size()));
        return static_cast<int>(times.size()) < frames;
    }
};

class FrameHoldTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
};

// While held, a frame runs the hold alone and the game clock stands; the session clock
// goes on. The frame that ends the hold is still held; the next runs as before.
TEST_F(FrameHoldTest, AHeldSceneRunsOnlyTheHoldAndItsClockStandsStill) {
    Scene scene(SceneSettings{.physicsStep = 0.01f});
    scene.System<WorldProbe>();
    Probe& probe = scene.CreateObject("o").AddComponent<Probe>();
    Probe& late = scene.CreateObject("late").AddComponent<Probe>();
    late.SetEnabled(false);
    scene.Tick(0.02f);
    probe.StartSequence(probe.EveryFrame());
    const Time before = scene.GetTime();
    CountedHold hold;
    hold.scene = &scene;
    hold.frames = 3;
    scene.Hold(hold);
    late.SetEnabled(true);
    calls.clear();
    InputFrame input;
    input.touches.push_back(Touch{});
    scene.SetInput(input);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(scene.Held());
        scene.Tick(0.02f);
    }
    EXPECT_FALSE(scene.Held());
    EXPECT_EQ(calls, (std::vector<std::string>{"held 1", "held 1", "held 1"}));
    EXPECT_EQ(hold.times, (std::vector<float>{0.02f, 0.02f, 0.02f}));
    EXPECT_EQ(scene.GetTime().time, before.time);
    EXPECT_EQ(scene.GetTime().frameCount, before.frameCount);
    EXPECT_EQ(scene.GetTime().physicsStepCount, before.physicsStepCount);
    EXPECT_NEAR(scene.GetTime().sessionTime, before.sessionTime + 0.06, 1e-6);
    calls.clear();
    scene.Tick(0.02f);
    // What waited runs now: the start-up enabled during the hold, the usual two steps.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "physics", "physics", "world step",
                                               "physics", "physics", "world step", "update",
                                               "update", "sequence", "system"}));
    EXPECT_EQ(scene.GetTime().frameCount, before.frameCount + 1);
}

TEST_F(FrameHoldTest, ReleasingEndsOnlyTheHoldThatHolds) {
    Scene scene;
    CountedHold first;
    first.scene = &scene;
    first.frames = 100;
    CountedHold other;
    scene.Hold(first);
    scene.ReleaseHold(other);
    EXPECT_TRUE(scene.Held());
    scene.ReleaseHold(first);
    EXPECT_FALSE(scene.Held());
    scene.Tick(0.01f);
    EXPECT_TRUE(first.times.empty());
}

} // namespace
} // namespace engine
