/*
 * Checks when coroutine sequences run, wait, stop and fail. Components append text to an event
 * list from inside their sequences, and the tests compare that list after a known number of scene
 * ticks. A sequence runs up to its first co_await inside StartSequence, and later steps run inside
 * Scene::Tick. Stopping, deactivating the object or throwing must leave no live sequence behind.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Records what its sequences do, with the frame number of each step.
struct Recorder : Component {
    std::vector<std::string> events;

    // Reads the frame count at the moment of the call: 0 before the first tick, 1 after it, so "a
    // start@1" means one tick had run.
    void Note(const std::string& what) {
        events.push_back(what + "@" + std::to_string(GetScene().GetTime().frameCount));
    }

    // The name is taken by value because the coroutine frame then keeps its own copy; a reference
    // to the caller's temporary would dangle after the first wait.
    Sequence Waits(std::string name, float seconds) {
        Note(name + " start");
        co_await WaitSeconds{seconds};
        Note(name + " done");
    }

    Sequence FrameByFrame(int frames) {
        for (int i = 0; i < frames; ++i) {
            Note("step");
            co_await NextFrame{};
        }
    }

    Sequence StopsItself() {
        Note("before stop");
        // Stopping does not unwind the running step: the code goes on to the next co_await and is
        // not resumed from there.
        StopAllSequences();
        Note("after stop, same step");
        co_await NextFrame{};
        Note("never");
    }
};

class SequenceTest : public ::testing::Test {
protected:
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            scene.Tick(kFrame);
        }
    }

    // Members are initialised in this order, and the two references below need the scene to exist
    // first.
    Scene scene;
    SceneObject& object = scene.CreateObject("o");
    Recorder& recorder = object.AddComponent<Recorder>();
};

TEST_F(SequenceTest, FirstStepRunsInsideTheStartingCall) {
    scene.Tick(kFrame);
    recorder.StartSequence(recorder.Waits("a", 1.0f));
    EXPECT_EQ(recorder.events, std::vector<std::string>{"a start@1"});
}

TEST_F(SequenceTest, BuildingASequenceRunsNothingUntilItIsStarted) {
    Sequence built = recorder.Waits("a", 0.0f);
    EXPECT_TRUE(recorder.events.empty());
    // The sequence is moved into StartSequence, so built must not be used afterwards.
    recorder.StartSequence(std::move(built));
    EXPECT_EQ(recorder.events.size(), 1u);
}

TEST_F(SequenceTest, ZeroSecondWaitResumesOnTheNextFrameNotTheSameOne) {
    scene.Tick(kFrame);
    recorder.StartSequence(recorder.Waits("zero", 0.0f));
    RunFrames(1);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"zero start@1", "zero done@2"}));
}

TEST_F(SequenceTest, TwoWaitsStartedInOneFrameEndWhenTheirOwnTimeHasPassed) {
    scene.Tick(kFrame); // frame 1, t = 1/60
    recorder.StartSequence(recorder.Waits("long", 0.5f));
    recorder.StartSequence(recorder.Waits("short", 0.1f));
    // Forty ticks take the count from 1 to 41, past the later of the two ends at frame 31.
    RunFrames(40);
    // 0.1 s is six frames later (frame 7), 0.5 s thirty frames later (frame 31).
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"long start@1", "short start@1",
                                                         "short done@7", "long done@31"}));
    EXPECT_EQ(recorder.LiveSequenceCount(), 0);
}

TEST_F(SequenceTest, StopEndsEverySequenceWhereItWaits) {
    recorder.StartSequence(recorder.Waits("a", 0.1f));
    recorder.StartSequence(recorder.FrameByFrame(10));
    // Two frames are too few for the 0.1 s wait, which needs six, so both sequences are still
    // waiting when they are stopped.
    RunFrames(2);
    recorder.StopAllSequences();
    const std::size_t seen = recorder.events.size();
    // Long enough for both to have finished if the stop had missed them, which would have added
    // events.
    RunFrames(20);
    EXPECT_EQ(recorder.events.size(), seen);
    EXPECT_EQ(recorder.LiveSequenceCount(), 0);
}

TEST_F(SequenceTest, SelfStopFinishesTheCurrentStepAndIsNotResumed) {
    // Due to resume on the next frame, so a stop that reached only the calling sequence would show
    // up as "other done@1".
    recorder.StartSequence(recorder.Waits("other", 0.0f));
    recorder.StartSequence(recorder.StopsItself());
    RunFrames(3);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"other start@0", "before stop@0",
                                                         "after stop, same step@0"}));
}

TEST_F(SequenceTest, DeactivatingTheObjectStopsItsSequencesButDisablingDoesNot) {
    recorder.StartSequence(recorder.FrameByFrame(100));
    recorder.SetEnabled(false);
    RunFrames(2);
    // One step from the starting call and one from each of the two ticks.
    EXPECT_EQ(recorder.events.size(), 3u) << "a disabled component's sequences go on";

    object.SetActive(false);
    RunFrames(2);
    EXPECT_EQ(recorder.events.size(), 3u);
    EXPECT_EQ(recorder.LiveSequenceCount(), 0);

    object.SetActive(true);
    RunFrames(2);
    EXPECT_EQ(recorder.events.size(), 3u) << "stopped sequences do not come back";
}

TEST_F(SequenceTest, SequencesOfOneComponentStopTogetherAndLeaveOthersAlone) {
    Recorder& other = scene.CreateObject("p").AddComponent<Recorder>();
    recorder.StartSequence(recorder.FrameByFrame(10));
    other.StartSequence(other.FrameByFrame(10));
    recorder.StopAllSequences();
    RunFrames(3);
    // Just the step that ran inside StartSequence; the other component has that one plus three
    // from the ticks.
    EXPECT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(other.events.size(), 4u);
}

// A move that asks for a new move on its own component from within its step: the
// new one runs its first step at once, the old one finishes its step and ends.
struct Mover : Component {
    std::vector<std::string> events;
    Sequence Move(std::string name, bool restart) {
        events.push_back(name + " step");
        co_await NextFrame{};
        events.push_back(name + " step");
        if (restart) {
            // The stop has to come before the start, or it would end the new sequence too.
            StopAllSequences();
            StartSequence(Move("return", false));
        }
        events.push_back(name + " last");
        co_await NextFrame{};
        events.push_back(name + " never");
    }
};

TEST(SequenceRestartTest, StoppingFromInsideAndStartingAnewRunsBothStepsInOrder) {
    Scene scene;
    Mover& mover = scene.CreateObject("camera").AddComponent<Mover>();
    mover.StartSequence(mover.Move("view", true));
    scene.Tick(kFrame);
    // The first "view step" comes from StartSequence. The tick then resumes view, which notes its
    // second step, runs the first step of return inside the nested StartSequence, and only then
    // reaches its own last line.
    EXPECT_EQ(mover.events,
              (std::vector<std::string>{"view step", "view step", "return step", "view last"}));
    // This tick takes return through its second step and "return last"; the next one reaches
    // "return never" and the end. View adds nothing, as it was stopped.
    scene.Tick(kFrame);
    scene.Tick(kFrame);
    EXPECT_EQ(mover.events.back(), "return never");
    EXPECT_EQ(mover.LiveSequenceCount(), 0);
}

TEST(SequenceFailureTest, AFailingSequenceIsLoggedAndEnds) {
    struct Thrower : Component {
        Sequence Fails() {
            // Puts the throw into the later tick, outside the starting call, so the test shows
            // that Tick itself does not let the exception out.
            co_await NextFrame{};
            throw std::runtime_error("boom");
        }
    };
    LogCapture log;
    Scene scene;
    Thrower& thrower = scene.CreateObject("thrower").AddComponent<Thrower>();
    thrower.StartSequence(thrower.Fails());
    scene.Tick(kFrame);
    EXPECT_TRUE(log.Contains("thrower sequence failed: boom"));
    EXPECT_EQ(thrower.LiveSequenceCount(), 0);
}

} // namespace
} // namespace engine
