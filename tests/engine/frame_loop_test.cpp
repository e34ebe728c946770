/*
 * Pins down the order in which Scene::Tick drives a frame: probes append an entry to a shared list
 * from their hooks and sequences, and the tests compare that list. A tick runs enable and
 * start-up, then as many physics steps as the elapsed time covers, with the systems' step after
 * the components' in each, then the updates and last the sequences. Other tests show how pausing,
 * clamping, disabling and late creation change this, partly through the scene's clocks. The list
 * is shared by the whole file, so the fixture empties it before each test.
 */
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene.h"

namespace engine {
namespace {

std::vector<std::string> calls;

struct Probe : Component {
    std::string label;
    explicit Probe(std::string name) : label(std::move(name)) {}
    void OnStart() override { calls.push_back(label + " start"); }
    void OnPhysicsStep() override { calls.push_back(label + " physics"); }
    void OnFrameUpdate() override { calls.push_back(label + " update"); }
    void OnEnable() override { calls.push_back(label + " enable"); }
    void OnDisable() override { calls.push_back(label + " disable"); }
    // Waits before its first entry, so a sequence started between two ticks first shows up in the
    // later one. It never ends by itself.
    Sequence EveryFrame() {
        for (;;) {
            co_await NextFrame{};
            calls.push_back(label + " sequence");
        }
    }
};

struct WorldProbe : SceneSystem {
    explicit WorldProbe(Scene&) {}
    void PhysicsStep(float step) override {
        // The step is noted in milliseconds. The cast alone truncates, so 0.5 is added first: a
        // product just under 10 still reads as 10.
        calls.push_back("world step " + std::to_string(static_cast<int>(step * 1000 + 0.5f)));
    }
};

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
};

TEST_F(FrameLoopTest, StartupThenPhysicsStepsThenUpdatesThenSequences) {
    Scene scene(SceneSettings{.physicsStep = 0.01f});
    scene.System<WorldProbe>();
    Probe& probe = scene.CreateObject("o").AddComponent<Probe>("p");
    scene.Tick(0.01f);
    probe.StartSequence(probe.EveryFrame());
    scene.Tick(0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"p enable", "p start", "p physics", "world step 10",
                                               "p update", "p physics", "world step 10", "p update",
                                               "p sequence"}));
}

TEST_F(FrameLoopTest, LongFrameRunsSeveralPhysicsStepsAndShortFramesAccumulate) {
    Scene scene(SceneSettings{.physicsStep = 0.01f});
    scene.CreateObject("o").AddComponent<Probe>("p");
    // Three whole steps fit into 0.035 s; the remaining 0.005 s stays with the scene for the next
    // tick.
    scene.Tick(0.035f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "p physics"), 3);
    EXPECT_EQ(scene.GetTime().physicsStepCount, 3);
    scene.Tick(0.005f); // 0.005 left over + 0.005 makes one more step
    EXPECT_EQ(scene.GetTime().physicsStepCount, 4);

    // 1/60 s frames against 1/120 s steps: exactly two a frame, no drift.
    Scene fine(SceneSettings{.physicsStep = 1.0f / 120.0f});
    for (int i = 0; i < 600; ++i) {
        fine.Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(fine.GetTime().physicsStepCount, 1200);
}

TEST_F(FrameLoopTest, OverlongFrameIsClamped) {
    Scene scene(SceneSettings{.physicsStep = 0.01f, .maxFrameTime = 0.1f});
    // The 5 s are cut to 0.1 s, and 0.1 / 0.01 gives 10 steps instead of 500.
    scene.Tick(5.0f);
    EXPECT_FLOAT_EQ(scene.GetTime().deltaTime, 0.1f);
    EXPECT_EQ(scene.GetTime().physicsStepCount, 10);
}

// A step far below the tolerance would otherwise never end the frame.
TEST_F(FrameLoopTest, AFrameRunsAtMostAThousandPhysicsSteps) {
    // At this step size 0.25 s would take 2.5 billion steps.
    Scene scene(SceneSettings{.physicsStep = 1e-10f});
    scene.Tick(0.25f);
    EXPECT_EQ(scene.GetTime().physicsStepCount, 1000);
    scene.Tick(0.25f);
    EXPECT_EQ(scene.GetTime().physicsStepCount, 2000) << "the dropped time is not carried over";
}

TEST_F(FrameLoopTest, DisabledComponentsAndInactiveObjectsGetNoCalls) {
    Scene scene;
    SceneObject& object = scene.CreateObject("o");
    Probe& probe = object.AddComponent<Probe>("p");
    // Comes before the first tick, so the component was never enabled and the list stays free of a
    // disable entry too.
    probe.SetEnabled(false);
    scene.Tick(0.01f);
    EXPECT_TRUE(calls.empty()) << "no start-up call before the component is enabled";

    probe.SetEnabled(true);
    scene.Tick(0.01f);
    EXPECT_EQ(calls.front(), "p enable");
    calls.clear();

    object.SetActive(false);
    scene.Tick(0.01f);
    EXPECT_EQ(calls, std::vector<std::string>{"p disable"});
}

TEST_F(FrameLoopTest, ComponentsAddedDuringAFrameJoinTheNextOne) {
    struct Spawner : Component {
        void OnFrameUpdate() override {
            if (!done) {
                done = true;
                GetScene().CreateObject("late").AddComponent<Probe>("late");
            }
        }
        bool done = false;
    };
    Scene scene;
    scene.CreateObject("s").AddComponent<Spawner>();
    // Both ticks are also too short for a physics step at the default settings, so no physics
    // entry is expected.
    scene.Tick(0.001f);
    EXPECT_TRUE(calls.empty());
    scene.Tick(0.001f);
    EXPECT_EQ(calls, (std::vector<std::string>{"late enable", "late start", "late update"}));
}

// Sequences resume in the order the components were created, whichever started its
// sequence first, also one started from inside another's step; a removed component's
// sequences stop with it.
TEST_F(FrameLoopTest, SequencesResumeInCreationOrderWhicheverStartedFirst) {
    struct Starter : Probe {
        using Probe::Probe;
        // Has to be set before Kick resumes, which uses it unchecked.
        Probe* next = nullptr;
        Sequence Kick() {
            co_await NextFrame{};
            calls.push_back(label + " kicks");
            next->StartSequence(next->EveryFrame());
            for (;;) {
                co_await NextFrame{};
                calls.push_back(label + " sequence");
            }
        }
    };
    Scene scene;
    Starter& a = scene.CreateObject("a").AddComponent<Starter>("a");
    SceneObject& bObject = scene.CreateObject("b");
    a.next = &bObject.AddComponent<Probe>("b");
    Probe& c = scene.CreateObject("c").AddComponent<Probe>("c");
    scene.Tick(0.01f);
    c.StartSequence(c.EveryFrame());
    a.StartSequence(a.Kick());
    // Returns the sequence entries since the last call and empties the list, so each comparison
    // covers just the ticks in between.
    const auto sequenceCalls = [] {
        std::vector<std::string> kept;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(kept),
                     [](const std::string& call) {
                         return call.ends_with("sequence") || call.ends_with("kicks");
                     });
        calls.clear();
        return kept;
    };
    sequenceCalls();
    scene.Tick(0.01f);
    // Kick starts b's sequence during this tick, but EveryFrame waits for a frame before its first
    // entry, so b is missing until the next tick.
    EXPECT_EQ(sequenceCalls(), (std::vector<std::string>{"a kicks", "c sequence"}));
    scene.Tick(0.01f);
    EXPECT_EQ(sequenceCalls(),
              (std::vector<std::string>{"a sequence", "b sequence", "c sequence"}));
    scene.Remove(bObject);
    scene.Tick(0.01f);
    scene.Tick(0.01f);
    // The removed object still takes part in the first tick after Remove and is gone from the
    // second.
    EXPECT_EQ(sequenceCalls(), (std::vector<std::string>{"a sequence", "b sequence", "c sequence",
                                                         "a sequence", "c sequence"}));
}

// The loops skip hooks a component does not override; one overridden in a base between
// it and Component or kept private still runs, and so do the others next to it.
struct MenuProbe : Probe {
    // This constant lets a component type run on during a pause; Probe does not set it, so
    // RunsWhilePaused is false there and true here.
    static constexpr bool kRunsWhilePaused = true;
    using Probe::Probe;
};

struct WaitProbe : Component {
    std::vector<double> wokeAt; // play time
    Sequence WaitTwice(float seconds) {
        co_await WaitSeconds{seconds};
        wokeAt.push_back(Clock().time);
        co_await WaitSeconds{seconds};
        wokeAt.push_back(Clock().time);
    }
};

TEST_F(FrameLoopTest, APauseStopsPhysicsAndTheMatchButNotTheMenusFromTheNextFrame) {
    Scene scene(SceneSettings{.physicsStep = 0.01f});
    scene.System<WorldProbe>();
    Probe& match = scene.CreateObject("m").AddComponent<Probe>("m");
    MenuProbe& menu = scene.CreateObject("u").AddComponent<MenuProbe>("u");
    EXPECT_FALSE(match.RunsWhilePaused());
    EXPECT_TRUE(menu.RunsWhilePaused());
    scene.Tick(0.01f);
    match.StartSequence(match.EveryFrame());
    menu.StartSequence(menu.EveryFrame());
    calls.clear();
    scene.SetPaused(true);
    EXPECT_TRUE(scene.Paused());
    scene.Tick(0.01f);
    scene.Tick(0.01f);
    // The menu gets its update and sequence but no physics step, and the world step stops as well.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"u update", "u sequence", "u update", "u sequence"}));
    EXPECT_EQ(scene.GetTime().frameCount, 3);
    EXPECT_EQ(scene.GetPlayTime().frameCount, 1);
    // Play time is a double fed from float frame times. 0.01f widened to double is not equal to
    // 0.01, so an exact comparison needs the cast.
    EXPECT_EQ(scene.GetPlayTime().time, static_cast<double>(0.01f));
    EXPECT_EQ(scene.GetTime().physicsStepCount, 1);

    calls.clear();
    scene.SetPaused(false);
    scene.Tick(0.01f);
    // A single physics step shows that the 0.02 s spent paused are not caught up.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"m physics", "u physics", "world step 10", "m update",
                                        "u update", "m sequence", "u sequence"}));
}

TEST_F(FrameLoopTest, AWaitPausedHalfwayEndsAsLongAfterTheResumeAsItHadLeft) {
    const auto run = [](int pausedFrames) {
        Scene scene;
        WaitProbe& probe = scene.CreateObject("o").AddComponent<WaitProbe>();
        scene.Tick(0.01f);
        probe.StartSequence(probe.WaitTwice(0.05f));
        std::vector<std::int64_t> wokeOnPlayFrame;
        for (int frame = 0; frame < 30; ++frame) {
            // With 7 paused frames the pause covers frames 3 to 9, in the middle of the first
            // wait: about 0.03 s have passed and 0.02 s are left. With 0 the range is empty and
            // the scene never pauses.
            scene.SetPaused(frame >= 3 && frame < 3 + pausedFrames);
            const std::size_t before = probe.wokeAt.size();
            scene.Tick(0.01f);
            if (probe.wokeAt.size() != before) {
                // The play frame count stands still during a pause, so both runs can be compared
                // directly.
                wokeOnPlayFrame.push_back(scene.GetPlayTime().frameCount);
            }
        }
        return std::pair(wokeOnPlayFrame, probe.wokeAt);
    };
    const auto [unpausedFrames, unpausedTimes] = run(0);
    const auto [pausedFrames, pausedTimes] = run(7);
    // Makes sure both waits ended, so the comparisons below cannot pass on two empty lists.
    ASSERT_EQ(unpausedFrames.size(), 2u);
    EXPECT_EQ(pausedFrames, unpausedFrames);
    EXPECT_EQ(pausedTimes, unpausedTimes);
}

TEST_F(FrameLoopTest, HooksInheritedFromABaseStillRun) {
    struct Stepper : Component {
        void OnPhysicsStep() override { calls.push_back("physics"); }
    };
    struct Updater : Stepper {
    private:
        // Private access does not stop a virtual call made through the base class, where access is
        // checked against the base's declaration.
        void OnFrameUpdate() override { calls.push_back("update"); }
    };
    struct Quiet : Component {};
    Scene scene(SceneSettings{.physicsStep = 0.01f});
    SceneObject& object = scene.CreateObject("o");
    // Placed first so that a component without hooks sits ahead of those that must still be
    // called.
    object.AddComponent<Quiet>();
    object.AddComponent<Updater>();
    object.AddComponent<Stepper>();
    scene.Tick(0.01f);
    // One physics entry comes from Updater, through Stepper, and one from the plain Stepper; only
    // Updater adds an update.
    EXPECT_EQ(calls, (std::vector<std::string>{"physics", "physics", "update"}));
}

} // namespace
} // namespace engine
