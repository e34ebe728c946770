#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/input/finger_tracker.h"
#include "engine/input/input_script.h"
#include "engine/input/scripted_input_source.h"

namespace engine {
namespace {

char PhaseLetter(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return 'B';
    case TouchPhase::Moved:
        return 'M';
    case TouchPhase::Stationary:
        return 'S';
    case TouchPhase::Ended:
        return 'E';
    case TouchPhase::Cancelled:
        return 'C';
    }
    return '?';
}

// "5B 2S": finger id and phase of each touch, in list order.
std::string Describe(const std::vector<Touch>& touches) {
    std::string text;
    for (const Touch& touch : touches) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(touch.fingerId) + PhaseLetter(touch.phase);
    }
    return text;
}

struct Timeline {
    const char* name;
    const char* script;
    std::vector<std::string> frames; // one entry per 0.1 s frame, from t = 0.1
};

void PrintTo(const Timeline& timeline, std::ostream* out) {
    *out << timeline.name;
}

class TouchTimelineTest : public ::testing::TestWithParam<Timeline> {};

TEST_P(TouchTimelineTest, GivesEachFramesPhases) {
    const Timeline& timeline = GetParam();
    const InputScript script = ParseInputScript(timeline.script, "timeline.txt");
    ASSERT_TRUE(script.Ok()) << script.error;
    ScriptedInputSource source(script.events);
    std::vector<std::string> seen;
    for (std::size_t frame = 1; frame <= timeline.frames.size(); ++frame) {
        seen.push_back(Describe(source.Poll(0.1 * static_cast<double>(frame), 0.1f).touches));
    }
    EXPECT_EQ(seen, timeline.frames);
}

INSTANTIATE_TEST_SUITE_P(
    Timelines, TouchTimelineTest,
    ::testing::Values(
        Timeline{"HeldFingerBeginsStaysAndEnds",
                 "0.1 down 1 10 10\n0.35 up 1",
                 {"1B", "1S", "1S", "1E", ""}},
        Timeline{"MovedOnlyWhenThePositionChanged",
                 "0.1 down 1 10 10\n0.2 move 1 20 10\n0.3 move 1 20 10\n0.4 up 1",
                 {"1B", "1M", "1S", "1E", ""}},
        Timeline{"DownAndMovesBeforeAFrameAreOneBegan",
                 "0.01 down 1 0 0\n0.05 move 1 5 5\n0.08 move 1 9 9",
                 {"1B", "1S"}},
        Timeline{
            "TapBetweenTwoFramesIsNotLost", "0.11 down 1 0 0\n0.12 up 1", {"", "1B", "1E", ""}},
        Timeline{"DownForAHeldFingerIsAMove", "0.1 down 1 0 0\n0.2 down 1 5 0", {"1B", "1M", "1S"}},
        Timeline{
            "UnknownFingerIsIgnored", "0.1 move 3 1 1\n0.2 up 3\n0.2 down 4 0 0", {"", "4B", "4S"}},
        Timeline{"ListKeepsTheOrderFingersWentDown",
                 "0.1 down 5 0 0\n0.1 down 2 0 0\n0.2 up 5\n0.2 down 7 0 0\n0.3 down 5 1 1",
                 {"5B 2B", "5E 2S 7B", "2S 7S 5B"}},
        Timeline{"LiftAndPressAgainBetweenFramesEndsThenBegins",
                 "0.1 down 1 0 0\n0.15 up 1\n0.18 down 1 50 50\n0.19 up 1",
                 {"1B", "1E", "1B", "1E", ""}},
        Timeline{"LinesOutOfTimeOrderAreSortedStably",
                 "0.2 up 1\n0.1 down 2 0 0\n0.1 down 1 0 0",
                 {"2B 1B", "2S 1E", "2S"}}),
    [](const ::testing::TestParamInfo<Timeline>& info) { return std::string(info.param.name); });

TEST(FingerTrackerTest, DeltasAreChangesSinceThePreviousReport) {
    FingerTracker fingers;
    fingers.FingerDown(3, {10.0f, 20.0f});
    fingers.FingerMove(3, {12.0f, 21.0f});
    const std::vector<Touch> began = fingers.MakeTouches(0.016f);
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0].position, glm::vec2(12.0f, 21.0f));
    EXPECT_EQ(began[0].deltaPosition, glm::vec2(0.0f));
    EXPECT_FLOAT_EQ(began[0].deltaTime, 0.016f);

    fingers.FingerMove(3, {15.0f, 25.0f});
    fingers.FingerMove(3, {18.0f, 25.0f});
    const std::vector<Touch> moved = fingers.MakeTouches(0.02f);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].phase, TouchPhase::Moved);
    EXPECT_EQ(moved[0].deltaPosition, glm::vec2(6.0f, 4.0f));
    EXPECT_FLOAT_EQ(moved[0].deltaTime, 0.02f);

    const std::vector<Touch> still = fingers.MakeTouches(0.03f);
    EXPECT_EQ(still[0].deltaPosition, glm::vec2(0.0f));
    EXPECT_FLOAT_EQ(still[0].deltaTime, 0.03f);
}

TEST(FingerTrackerTest, SwipeThatEndsInAFrameKeepsItsSpeed) {
    FingerTracker fingers;
    fingers.FingerDown(0, {100.0f, 100.0f});
    fingers.MakeTouches(0.02f);
    fingers.FingerMove(0, {115.0f, 110.0f});
    fingers.FingerMove(0, {130.0f, 140.0f});
    fingers.FingerUp(0);
    const std::vector<Touch> ended = fingers.MakeTouches(0.02f);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].phase, TouchPhase::Ended);
    EXPECT_EQ(ended[0].position, glm::vec2(130.0f, 140.0f));
    EXPECT_EQ(ended[0].deltaPosition, glm::vec2(30.0f, 40.0f));
    EXPECT_FLOAT_EQ(glm::length(ended[0].deltaPosition) / ended[0].deltaTime, 2500.0f);
    EXPECT_TRUE(fingers.MakeTouches(0.02f).empty());
}

// A phone reports the lift a little after the last move, often in the next frame: the lift
// then carries the frame before's movement, unless it brings more of its own. A finger that
// rested for a frame, or was cancelled, carries nothing.
TEST(FingerTrackerTest, ALiftCarriesTheLastFramesMovement) {
    struct Case {
        const char* name;
        std::vector<glm::vec2> framesOfMoves; // where the finger is at each frame after down
        glm::vec2 liftMove;                   // moved to between the last frame and the lift
        bool cancel;
        glm::vec2 endDelta;
    };
    for (const Case& c : std::vector<Case>{
             {"lift a frame after the last move", {{30, 0}}, {30, 0}, false, {30, 0}},
             {"lift with a shorter last move", {{30, 0}}, {40, 0}, false, {30, 0}},
             {"lift with a longer last move", {{30, 0}}, {80, 0}, false, {50, 0}},
             {"lift after a frame at rest", {{30, 0}, {30, 0}}, {30, 0}, false, {0, 0}},
             {"cancel a frame after the last move", {{30, 0}}, {30, 0}, true, {0, 0}}}) {
        FingerTracker fingers;
        fingers.FingerDown(0, {0.0f, 0.0f});
        fingers.MakeTouches(0.016f);
        for (const glm::vec2 at : c.framesOfMoves) {
            fingers.FingerMove(0, at);
            fingers.MakeTouches(0.016f);
        }
        fingers.FingerMove(0, c.liftMove);
        c.cancel ? fingers.FingerCancel(0) : fingers.FingerUp(0);
        const std::vector<Touch> ended = fingers.MakeTouches(0.016f);
        ASSERT_EQ(ended.size(), 1u) << c.name;
        EXPECT_EQ(ended[0].phase, c.cancel ? TouchPhase::Cancelled : TouchPhase::Ended) << c.name;
        EXPECT_EQ(ended[0].position, c.liftMove) << c.name;
        EXPECT_EQ(ended[0].deltaPosition, c.endDelta) << c.name;
    }
}

TEST(FingerTrackerTest, CancelledFingerReportsOnceAndIgnoresLaterEvents) {
    FingerTracker fingers;
    fingers.FingerDown(1, {0.0f, 0.0f});
    fingers.FingerDown(2, {5.0f, 5.0f});
    fingers.MakeTouches(0.1f);
    fingers.FingerCancel(1);
    fingers.FingerMove(1, {9.0f, 9.0f}); // already released: not a new press
    EXPECT_EQ(Describe(fingers.MakeTouches(0.1f)), "1C 2S");
    fingers.FingerUp(1);
    EXPECT_EQ(Describe(fingers.MakeTouches(0.1f)), "2S");
}

// A flood of taps between two frames is cut to a few presses per finger and a few
// dozen in all, so every press has been reported a few frames later.
TEST(FingerTrackerTest, AFloodOfTapsIsBoundedAndDrainsWithinFrames) {
    FingerTracker tracker;
    for (int tap = 0; tap < 30000; ++tap) {
        tracker.FingerDown(0, {1, 1});
        tracker.FingerUp(0);
        tracker.FingerDown(1 + tap, {2, 2}); // each on a finger of its own, held
    }
    std::size_t most = 0;
    int frames = 0;
    for (std::vector<Touch> touches; frames < 100; ++frames) {
        touches = tracker.MakeTouches(1.0f / 60.0f);
        most = std::max(most, touches.size());
        if (touches.empty()) {
            break;
        }
        for (const Touch& touch : touches) {
            tracker.FingerUp(touch.fingerId);
        }
    }
    // A frame lists one press per finger: finger 0's first and every other finger's.
    EXPECT_EQ(most,
              std::size_t(FingerTracker::kMaxPresses - FingerTracker::kMaxPressesPerFinger + 1));
    // Finger 0's three taps take two frames each, one after the other.
    EXPECT_EQ(frames, 2 * FingerTracker::kMaxPressesPerFinger);
}

} // namespace
} // namespace engine
