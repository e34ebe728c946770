/*
 * Checks the ring of recorded poses on its own, then plays matches headless to see a goal
 * replayed: when it starts, what the camera shows, how it is skipped and that play resumes
 * untouched. The tests that shoot a goal themselves share one path: start with replays on, shoot
 * into the red goal, then step frames until the replay plays. Comparing the lent poses before and
 * after shows whether they came back. The last test records a session with a skipped replay and
 * compares the scene it ends in with that of its playback.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_script.h"
#include "engine/input/recording_input_source.h"
#include "engine/input/scripted_input_source.h"
#include "engine/platform/headless_loop.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_dump.h"
#include "engine/ui/button.h"
#include "game/bot/blue_bot.h"
#include "game/play/little_man_script.h"
#include "game/replay/goal_replay.h"
#include "game/replay/pose_ring.h"
#include "game/setup/class_wide_state.h"
#include "shipped_match_fixture.h"

namespace game::testing {
namespace {

// The ring holds the last Capacity() steps, whatever came before them, each as pushed.
TEST(PoseRingTest, KeepsExactlyTheLastStepsAsPushed) {
    struct Case {
        std::size_t capacity;
        std::uint64_t pushed;
    };
    // The counts sit on the edges of the ring: empty, one short of full, just full, one past it,
    // and many times round. A capacity of 1 overwrites its only step on each push after the first.
    for (const Case c : {Case{50, 0}, Case{50, 1}, Case{50, 49}, Case{50, 50}, Case{50, 51},
                         Case{50, 1000}, Case{1, 7}}) {
        PoseRing ring(3, c.capacity);
        for (std::uint64_t step = 0; step < c.pushed; ++step) {
            // Push hands out the new step's poses to be filled in place. Even steps show the ball
            // and odd ones hide it, so a flag read from a neighbouring step is caught.
            const std::span<RecordedPose> poses = ring.Push(step % 2 == 0);
            for (std::size_t i = 0; i < poses.size(); ++i) {
                // The position names both the step and the object, so a pose left from an
                // overwritten step or written to the wrong object cannot compare equal.
                poses[i].position = glm::vec3(static_cast<float>(step), static_cast<float>(i), 0);
            }
        }
        // With capacity 50 and 51 pushes, 50 steps are held and the oldest is 51 - 50 = 1. With no
        // pushes both are 0 and the loop below does not run.
        const std::uint64_t held = std::min<std::uint64_t>(c.pushed, c.capacity);
        EXPECT_EQ(ring.Size(), held) << c.capacity << " " << c.pushed;
        EXPECT_EQ(ring.Oldest(), c.pushed - held);
        // Steps are addressed by their count since the first push, not by their place in the ring,
        // so the numbers keep growing after it wraps.
        for (std::uint64_t step = ring.Oldest(); step < ring.Recorded(); ++step) {
            EXPECT_EQ(ring.BallShown(step), step % 2 == 0) << step;
            for (std::size_t i = 0; i < 3; ++i) {
                EXPECT_EQ(ring.Step(step)[i].position,
                          glm::vec3(static_cast<float>(step), static_cast<float>(i), 0))
                    << step;
            }
        }
    }
}

// A budget gives the most steps whose ring still fits in it.
TEST(PoseRingTest, TheStepsWithinABudgetFitInIt) {
    for (const std::size_t objects : {1u, 31u, 200u}) {
        for (const std::size_t budget : {8192u, 100000u, 2097152u}) {
            // At 28 bytes a pose, 200 objects take 5600 bytes a step, so even the smallest budget,
            // 8192, has room for one step but not two.
            const std::size_t steps = PoseRing::StepsWithin(budget, objects);
            EXPECT_LE(PoseRing(objects, steps).Bytes(), budget) << objects << " " << budget;
            // One step more must overflow, or an answer that is merely small enough would pass.
            EXPECT_GT(PoseRing(objects, steps + 1).Bytes(), budget) << objects << " " << budget;
        }
    }
}

// A budget too small for the replay's seconds keeps the ring within it and says so.
TEST_F(GameTest, ATightMemoryBudgetShortensTheReplayAndSaysSo) {
    engine::Json file = ReadSceneFile(kShippedScene);
    // The loop takes each component by reference, so the new budget lands in the parsed scene that
    // is dumped and loaded below.
    for (engine::Json& component : file["templates"]["FootballTable"]["components"]) {
        if (component["type"] == "GoalReplay") {
            component["fields"]["memoryBudget"] = 100000;
        }
    }
    ASSERT_NO_FATAL_FAILURE(LoadText(file.dump()));
    Frame();
    const PoseRing& ring = *Get<GoalReplay>("FootballTable").Ring();
    EXPECT_LE(ring.Bytes(), 100000u);
    // Each step holds 31 poses of 28 bytes and a flag: 114 steps of 1/120 s.
    EXPECT_EQ(ring.Capacity(), 114u);
    // 114 steps at 120 a second last 0.95 s, the length the message gives.
    EXPECT_TRUE(log.Contains("FootballTable replays only 0.95 s: the memory budget holds no more"))
        << ::testing::PrintToString(log.Texts());
}

class GoalReplayTest : public ShippedMatchTest {
protected:
    GoalReplay& Replay() { return Get<GoalReplay>("FootballTable"); }
    engine::Camera& Camera() { return Get<engine::Camera>("FootballTable/Main Camera"); }
    // The start of a match with the replay on and the computer's rods aside.
    void StartWithReplays() {
        Replay().SetEnabled(true);
        Get<engine::Button>("FootballTable/UI/StartButton").OnClick().Invoke();
        StandComputerRodsAside();
        // A fatal assertion leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop as well.
        ASSERT_EQ(CountUntilThrowIn(), (Numbers{"3", "2", "1"}));
    }
    // Every pose the replay lends, as it stands.
    struct Poses {
        std::vector<glm::vec3> positions;
        std::vector<glm::quat> rotations;
        float fieldOfView = 0.0f;
        bool ballShown = false;
        // Floats are compared exactly, with no tolerance: a pose put back with a rounding error
        // counts as changed.
        bool operator==(const Poses&) const = default;
    };
    // Collects the ball, the camera, both sides' rods and the figures on them. Poses are compared
    // by index, so two snapshots match only if the objects are found in the same order.
    Poses Lent() {
        Poses poses;
        std::vector<engine::SceneObject*> objects{&Object("FootballTable/Ball"),
                                                  &Object("FootballTable/Main Camera")};
        for (const char* tag : {"PlayerRod", "OpponentRod"}) {
            for (engine::SceneObject* rod : scene->FindAllWithTag(tag)) {
                objects.push_back(rod);
                for (auto* figure : rod->GetComponentsInChildren<LittleManScript>()) {
                    objects.push_back(&figure->Owner());
                }
            }
        }
        for (engine::SceneObject* object : objects) {
            // Local values are taken, so a figure's own pose is checked apart from that of the rod
            // carrying it.
            poses.positions.push_back(object->GetTransform().LocalPosition());
            poses.rotations.push_back(object->GetTransform().LocalRotation());
        }
        poses.fieldOfView = Camera().FieldOfView();
        poses.ballShown = !BallIdle();
        return poses;
    }
};

TEST_F(GoalReplayTest, AGoalReplaysInSlowMotionInThePictureEndingInTheGoalThenPlayGoesOn) {
    // Wide, very wide, nearly square and upright pictures: framing that holds the ball in one
    // shape can lose it in another.
    for (const glm::vec2 screen : {glm::vec2(1920, 1080), glm::vec2(2340, 1080),
                                   glm::vec2(1024, 768), glm::vec2(1080, 1920)}) {
        SCOPED_TRACE(::testing::Message() << screen.x << "x" << screen.y);
        ASSERT_NO_FATAL_FAILURE(Load(kShippedScene));
        // Set before the first frame, so that the whole match runs at this size.
        screenSize = screen;
        Frame();
        ASSERT_NO_FATAL_FAILURE(StartWithReplays());
        ASSERT_NO_FATAL_FAILURE(ShootIntoTheRedGoal());
        ASSERT_TRUE(RunUntil([&] { return Manager().scorePlayer == 1; }, 1.0f));
        const double goalTime = scene->GetTime().time;
        ASSERT_TRUE(RunUntil([&] { return Replay().Playing(); }, 1.0f));
        // The delay is measured on the match's clock, which still runs between the goal and the
        // replay.
        EXPECT_NEAR(scene->GetTime().time - goalTime, Replay().startDelay, 0.05);
        const Poses before = Lent();
        const double time = scene->GetTime().time;
        const engine::Color hint = Get<engine::Text>("FootballTable/UI/Coach").GetColor();
        std::vector<glm::vec3> ball; // world, as each held frame shows it
        glm::vec3 goal(0.0f);        // on the screen, at the last held frame
        // The cap ends the loop if the replay never does, and the assertion after it then fails.
        while (Replay().Playing() && ball.size() < 2000) {
            Frame();
            // The frame that ends the replay shows the match again, so its ball must not join the
            // replayed ones.
            if (!Replay().Playing()) {
                break;
            }
            ball.push_back(Replay().ShownBallPosition());
            // Overwritten on each held frame, which leaves the goal's place in the last one for
            // the check after the loop.
            goal = Camera().WorldToScreenPoint(Replay().ReplayedGoal());
            const glm::vec3 p = Camera().WorldToScreenPoint(ball.back());
            // A point behind the camera can still have x and y within the picture, hence the test
            // of z as well.
            EXPECT_TRUE(p.z > 0 && p.x >= 0 && p.x <= screen.x && p.y >= 0 && p.y <= screen.y)
                << "frame " << ball.size() << " shows the ball at " << p.x << " " << p.y << " "
                << p.z;
            EXPECT_EQ(Get<engine::Text>("FootballTable/UI/ReplayMark").GetText(), "Replay");
            for (const char* label : {"FootballTable/UI/Goal/Label", "FootballTable/UI/Coach"}) {
                EXPECT_EQ(Get<engine::Text>(label).GetColor().a, 0.0f) << label << " in the way";
            }
        }
        ASSERT_FALSE(Replay().Playing());
        ASSERT_GT(ball.size(), 10u);
        EXPECT_LT(ball.front().x, 0.4f) << "it starts before the shot";
        EXPECT_GT(ball.back().x, 0.6f) << "and ends with the ball in the red goal";
        EXPECT_TRUE(goal.z > 0 && goal.x >= 0 && goal.x <= screen.x && goal.y >= 0 &&
                    goal.y <= screen.y)
            << "the goal is in view as the ball enters it: " << goal.x << " " << goal.y;
        // From the shot to the net took at least 0.3 s and the replay runs at half speed.
        EXPECT_GT(static_cast<float>(ball.size()) * kFrame, 2.0f * (0.3f + Replay().afterGoal));
        // Exact equality is meant: held frames may not add even a rounding error to the time.
        EXPECT_EQ(scene->GetTime().time, time) << "the match's clock stood still";
        EXPECT_TRUE(Lent() == before) << "every pose comes back exactly";
        EXPECT_EQ(Get<engine::Text>("FootballTable/UI/ReplayMark").GetText(), "");
        EXPECT_EQ(Get<engine::Text>("FootballTable/UI/Coach").GetColor(), hint) << "back";
        ASSERT_TRUE(RunUntil([&] { return BallIdle(); }, 2.0f)) << "the next ball follows";
        ASSERT_EQ(CountUntilThrowIn(), (Numbers{"3", "2", "1"}));
    }
}

TEST_F(GoalReplayTest, ATapOrAKeySkipsTheReplay) {
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "key" : "tap");
        ASSERT_NO_FATAL_FAILURE(Load(kShippedScene));
        Frame();
        ASSERT_NO_FATAL_FAILURE(StartWithReplays());
        ASSERT_NO_FATAL_FAILURE(ShootIntoTheRedGoal());
        ASSERT_TRUE(RunUntil([&] { return Replay().Playing(); }, 2.0f));
        const Poses before = Lent();
        const double time = scene->GetTime().time;
        // Lets the replay move well away from the live poses. Without this, finding the poses
        // equal after the skip would prove little.
        Frames(20);
        ASSERT_TRUE(Replay().Playing());
        EXPECT_FALSE(Lent() == before) << "the replay shows other poses";
        // The finger is stationary rather than newly down, as one left resting on a rod would be
        // when the goal falls.
        FrameWith({engine::Touch{
            .fingerId = 3, .phase = engine::TouchPhase::Stationary, .position = {960, 300}}});
        ASSERT_TRUE(Replay().Playing()) << "a finger already down skips nothing";
        if (key) {
            // The key press is handed to the scene directly, so the screen size has to be filled
            // in here too.
            engine::InputFrame input;
            input.keysPressed = {"space"};
            input.screenSize = screenSize;
            scene->SetInput(input);
            scene->Tick(kFrame);
        } else {
            FrameWith({engine::Touch{.fingerId = 4, .position = {960, 300}}});
        }
        // The skip takes effect within the frame that brings the input, and that frame leaves the
        // clock alone. Only the next one advances it.
        EXPECT_FALSE(Replay().Playing());
        EXPECT_TRUE(Lent() == before);
        EXPECT_EQ(scene->GetTime().time, time);
        Frame();
        EXPECT_GT(scene->GetTime().time, time) << "the match goes on";
    }
}

// The deciding goal replays too, before the result shows; a ball taken away before the
// replay's time (the match left) replays nothing.
TEST_F(GoalReplayTest, TheLastGoalReplaysBeforeTheResultAndALeftMatchNot) {
    ASSERT_NO_FATAL_FAILURE(StartWithReplays());
    // One short of the five goals that decide the match, so the next shot ends it.
    Manager().scorePlayer = 4;
    ASSERT_NO_FATAL_FAILURE(ShootIntoTheRedGoal());
    ASSERT_TRUE(RunUntil([&] { return Replay().Playing(); }, 2.0f));
    EXPECT_EQ(Manager().scorePlayer, 5);
    EXPECT_FALSE(Get<WIN_Text>("FootballTable/UI/Results/WinText").winAppear);
    ASSERT_TRUE(RunUntil([&] { return !Replay().Playing(); }, 10.0f));
    EXPECT_TRUE(RunUntil([&] { return Manager().MatchResultShown(); }, 4.0f)) << "then the result";

    ASSERT_NO_FATAL_FAILURE(Load(kShippedScene));
    Frame();
    ASSERT_NO_FATAL_FAILURE(StartWithReplays());
    ASSERT_NO_FATAL_FAILURE(ShootIntoTheRedGoal());
    // Waits for the score, so that a replay is due, then takes the ball away before the start
    // delay has run out.
    ASSERT_TRUE(RunUntil([&] { return Manager().scorePlayer == 1; }, 1.0f));
    Manager().ballScript->MakeBallIdle(); // as the way back to the menu does
    EXPECT_FALSE(RunUntil([&] { return Replay().Playing(); }, 2.0f));
}

// The bot's fingers, and a tap at the 60th frame of the first replay.
class BotThatSkips : public engine::InputSource {
public:
    BotThatSkips(const engine::Scene& scene) : scene_(scene), bot_(scene, 2) {}
    engine::InputFrame Poll(double frameTime, float deltaTime) override {
        engine::InputFrame frame = bot_.Poll(frameTime, deltaTime);
        // Counts held frames over the whole session and is never reset. After the skip it can stay
        // at 60 while play runs on, so the state of the tap, not the count, prevents a second one.
        held_ += scene_.Held() ? 1 : 0;
        if (held_ == 60 && tap_ == Tap::Waiting) {
            frame.touches.push_back(engine::Touch{
                .fingerId = 9, .phase = engine::TouchPhase::Began, .position = {300, 300}});
            tap_ = Tap::Down;
        } else if (tap_ == Tap::Down) {
            // The poll after the tap lifts the finger again, whether or not the scene is still
            // held.
            frame.touches.push_back(engine::Touch{
                .fingerId = 9, .phase = engine::TouchPhase::Ended, .position = {300, 300}});
            tap_ = Tap::Done;
        }
        return frame;
    }

private:
    const engine::Scene& scene_;
    BlueBot bot_;
    int held_ = 0;
    enum class Tap { Waiting, Down, Done } tap_ = Tap::Waiting;
};

// A session recorded across a replay skipped by a tap plays back as it was played: input
// is stamped with the frames run, held ones included.
TEST_F(GoalReplayTest, ARecordingAcrossASkippedReplayPlaysBackTheSameMatch) {
    const std::string path = ::testing::TempDir() + "skipped_replay.txt";
    constexpr long kFrames = 60 * 90;
    std::vector<engine::Json> dumps;
    for (const bool recording : {true, false}) {
        // Both passes must start from the same state and seed, or they would part for reasons that
        // have nothing to do with the input.
        ResetClassWideState();
        engine::Random::Seed(2);
        ASSERT_NO_FATAL_FAILURE(Load(kShippedScene));
        BotThatSkips bot(*scene);
        std::unique_ptr<engine::InputSource> input;
        if (recording) {
            // The bot is declared before the source that is given it, so it is destroyed after it.
            input = std::make_unique<engine::RecordingInputSource>(
                bot, path, engine::RecordedSession{.seed = 2, .sceneHash = "", .build = ""});
        } else {
            engine::InputScript script = engine::LoadInputScript(path);
            ASSERT_TRUE(script.Ok()) << script.error;
            input =
                std::make_unique<engine::ScriptedInputSource>(std::move(script.events), screenSize);
        }
        long skipped = -1;
        for (long frame = 0; frame < kFrames; ++frame) {
            const bool held = scene->Held();
            // One frame per call, so that the hold can be read on either side of it. Going from
            // held to not held marks the first replay's end.
            engine::RunHeadless(*scene, input.get(), {.frames = 1});
            if (held && !scene->Held() && skipped < 0) {
                skipped = frame;
            }
        }
        if (recording) {
            // The recording is finished here, before the second pass loads the same path.
            ASSERT_TRUE(static_cast<engine::RecordingInputSource&>(*input).Finish());
            // Without a skipped replay the comparison would pass without testing what it is for.
            ASSERT_GT(skipped, 0) << "a goal was replayed and skipped";
        }
        dumps.push_back(engine::DumpScene(*scene, registry));
        dumps.back()["skipped"] = skipped;
    }
    // Compared apart from the full dumps, so a failure prints the two frame numbers.
    EXPECT_EQ(dumps[0]["skipped"], dumps[1]["skipped"]);
    EXPECT_TRUE(dumps[0] == dumps[1]) << "the played-back session parted from the recorded one";
}

} // namespace
} // namespace game::testing
