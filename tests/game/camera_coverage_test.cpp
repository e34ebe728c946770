/*
 * Plays whole bot matches and measures how well the camera follows them. For each seed the fixture
 * is set up again, then a loop feeds the bot's input to the scene, ticks it, and samples the ball,
 * the score and the current view. Counters outside the seed loop add up over the matches, while
 * the state that detects changes starts fresh in each one. The totals are printed and then held to
 * limits on visibility, calmness and goal views.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/bot/blue_bot.h"
#include "game/camera/camera_movement.h"
#include "game/camera/camera_position_changer.h"
#include "game/camera/camera_switch_area_script.h"
#include "game/setup/camera_movement_blocker.h"
#include "shipped_match_fixture.h"

namespace game::testing {
namespace {

using View = CameraMovement::CameraView;

// One camera mode on one screen size. The screen size in pixels goes to both the bot and the
// visibility test.
struct CoverageCase {
    const char* name;
    bool flat;
    glm::vec2 screen;
};

void PrintTo(const CoverageCase& run, std::ostream* out) {
    *out << run.name;
}

bool IsScoreView(View view) {
    return view == View::SCOREBLUE || view == View::SCORERED || view == View::ABOVE_BLUE_SCORE ||
           view == View::ABOVE_RED_SCORE;
}

// Seeded bot matches on the shipped table, in the 3D camera mode and in the flat one: how
// often the camera shows the ball, and the point of the blue rod nearest it across from
// the ball, while the ball is in play (thrown in and not yet in a goal); how often each
// camera volume fired; how calm the camera is (view changes a minute of play, the
// shortest a view held before play replaced it); and where the ball shows 1.5 s after
// each goal.
class CameraCoverageTest : public ShippedMatchTest,
                           public ::testing::WithParamInterface<CoverageCase> {
protected:
    glm::vec3 Screen(glm::vec3 world) {
        return scene->Find("Main Camera")
            ->GetComponent<engine::Camera>()
            ->WorldToScreenPoint(world);
    }
    // The margin is a fraction of each screen side. At 0.075 on a 1920 by 1080 screen, x must lie
    // from 144 to 1776 and y from 81 to 999. Depth must be positive, since a point behind the
    // camera can also project to coordinates inside the screen.
    bool InView(glm::vec3 world, float margin = 0.0f) {
        const glm::vec3 screen = Screen(world);
        const glm::vec2 low = screenSize * margin;
        const glm::vec2 high = screenSize * (1.0f - margin);
        return screen.z > 0 && screen.x >= low.x && screen.y >= low.y && screen.x <= high.x &&
               screen.y <= high.y;
    }
    // Compares along the world axes around the object's position, without regard to its rotation
    // or scale or to an offset of the collider. The height gets 0.02 of slack.
    static bool Inside(const engine::SceneObject& volume, glm::vec3 point) {
        const glm::vec3 half = volume.GetComponent<engine::BoxCollider>()->Size() / 2.0f;
        const glm::vec3 d = glm::abs(point - volume.GetTransform().Position());
        return d.x <= half.x && d.y <= half.y + 0.02f && d.z <= half.z;
    }
};

TEST_P(CameraCoverageTest, TheCameraShowsThePlayCalmlyAndEachGoalWhereTheBallWent) {
    const CoverageCase& run = GetParam();
    constexpr int kGoalLook = 90; // frames after a goal: 1.5 s
    long frames = 0, ballShown = 0, rodShown = 0;
    int changes = 0, goals = 0, goalsShown = 0, bouncedOut = 0;
    // Starts at the largest float so that the first counted change replaces it. It keeps that
    // value if no change is counted, which is why later uses test the number of changes first.
    float shortestHold = std::numeric_limits<float>::max();
    std::map<std::string, int> fired;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        // Several matches share one test, so what the previous one left in class-wide state and in
        // the finger tracker must be cleared before the scene is set up again.
        ResetClassWideState();
        fingers = engine::FingerTracker();
        screenSize = run.screen;
        ASSERT_NO_FATAL_FAILURE(ShippedMatchTest::SetUp());
        // Seeding comes after the set-up, so random draws made during the set-up do not shift the
        // sequence the match starts with.
        engine::Random::Seed(seed);
        BlueBot bot(*scene, seed, screenSize);
        ScoreManager& score = Manager();
        auto& blocker = Get<CameraMovementBlocker>("FootballTable");
        auto& camera = Get<CameraMovement>("FootballTable/Main Camera");
        std::map<std::string, bool> inside;
        int goalsSeen = 0;
        int goalsCounted = 0;
        // No frame has the number -1, so nothing is looked at before the first goal.
        int lookAt = -1;
        View view = camera.currentCameraView;
        // Starts behind the lines logged during set-up, so only slides from the match itself are
        // noticed.
        std::size_t logLines = log.Lines().size();
        bool sliding = false;
        int viewSince = 0;
        for (int frame = 0;
             frame < 20 * 60 * 60 && !score.isWaitingForAcceptMatchResultTouchSinglePlayer;
             ++frame) {
            // The switch to the flat mode waits until the submenu button is active. Testing the
            // mode first keeps the call from being repeated once the camera is flat.
            if (run.flat && blocker.is3D && Active("FootballTable/UI/ToSubmenu")) {
                blocker.CamMovement3D();
            }
            engine::InputFrame input = bot.Poll(0.0, kFrame);
            scene->SetInput(std::move(input));
            scene->Tick(kFrame);
            const glm::vec3 ball = Object("FootballTable/Ball").GetTransform().Position();
            const int scored = score.scorePlayer + score.scoreOpponent;
            // The sum of both scores rises for a goal by either side, so one comparison detects
            // both.
            if (scored > goalsCounted) {
                goalsCounted = scored;
                ++goals;
                lookAt = frame + kGoalLook;
            }
            // A ball within 0.6 of the centre along x has left the goal again. It is taken off the
            // goal count, so the final comparison covers only balls that stayed in.
            if (frame == lookAt && std::abs(ball.x) < 0.6f) {
                ++bouncedOut; // the ball rolled back out of the goal: no view of the goal shows it
                --goals;
            } else if (frame == lookAt) {
                // Stricter than the plain visibility used during play: the ball must be clear of
                // the screen edge by 7.5 percent on each side.
                const bool shown = InView(ball, 0.075f);
                goalsShown += shown;
                const glm::vec3 at = Screen(ball);
                if (!shown) {
                    std::printf("  seed %d goal %d: ball at %.0f, %.0f (depth %.2f)\n",
                                static_cast<int>(seed), scored, at.x, at.y, at.z);
                }
            }
            // From the throw-in to the goal: after it the ball is out of play.
            if (BallIdle()) {
                // While the ball is idle the seen count catches up with the score. After a first
                // goal the score is 1 and the seen count 0, so play counts as stopped until the
                // ball has been idle once; then both are 1 and the next throw-in resumes it.
                goalsSeen = scored;
            }
            const bool inPlay =
                !BallIdle() && Active("FootballTable/UI/ToSubmenu") && scored == goalsSeen;
            // The index carries over between frames, so each log line is examined once.
            for (; logLines < log.Lines().size(); ++logLines) {
                sliding = sliding || log.Lines()[logLines].text.ends_with(" camera slide started");
            }
            if (camera.currentCameraView != view) {
                // A finger's slide along the top edge ends in the top view: the player's doing.
                const bool playersSlide = sliding && camera.currentCameraView == View::TOP;
                // The top view uses up the slide, so a later change to that view counts again
                // unless another slide has started.
                sliding = sliding && !playersSlide;
                if (inPlay && !IsScoreView(camera.currentCameraView) && !playersSlide) {
                    ++changes;
                    // The hold is measured from the last change of any kind, including changes
                    // that were not counted. A view taken at frame 300 and replaced at frame 420
                    // was held for 120 frames.
                    shortestHold = std::min(shortestHold, (frame - viewSince) * kFrame);
                }
                // Updated for uncounted changes too; otherwise the same change would be detected
                // again on the next frame.
                view = camera.currentCameraView;
                viewSince = frame;
            }
            if (!inPlay) {
                // The samples below count only frames in play, and the entry flags of the volumes
                // stay as they were in the meantime.
                continue;
            }
            const float vx = Get<engine::Rigidbody>("FootballTable/Ball").Velocity().x;
            ++frames;
            ballShown += InView(ball);
            // Picks the rod with the smallest distance along x, then takes the point on it at the
            // ball's z, which is the part of the rod the player needs to see.
            float nearest = std::numeric_limits<float>::max();
            glm::vec3 rodPoint{0.0f};
            for (engine::SceneObject* rod : scene->FindAllWithTag("PlayerRod")) {
                const glm::vec3 at = rod->GetTransform().Position();
                if (std::abs(at.x - ball.x) < nearest) {
                    nearest = std::abs(at.x - ball.x);
                    rodPoint = {at.x, at.y, ball.z};
                }
            }
            rodShown += InView(rodPoint);
            for (const char* name : {"CameraSwitchAreaBlueHalf", "CameraPositionChangerRedHalf",
                                     "CameraRestrictionArea"}) {
                engine::SceneObject* volume =
                    scene->FindByPath(std::string("FootballTable/") + name);
                const bool in = volume && volume->ActiveInHierarchy() && Inside(*volume, ball);
                // Only the step from outside to inside counts, so a ball that stays in a volume
                // for many frames is counted once.
                const bool entered = in && !inside[name];
                inside[name] = in;
                if (!entered) {
                    continue;
                }
                if (const auto* area = volume->GetComponent<CameraSwitchAreaScript>()) {
                    // Counts an entry only if the ball moves toward -x and the area's view is
                    // already current in this frame. An entry that does not qualify adds zero.
                    fired[name] += vx < 0 && camera.currentCameraView == area->camView;
                } else if (const auto* changer = volume->GetComponent<CameraPositionChanger>()) {
                    fired[name] += camera.currentCameraView == changer->targetCameraView;
                } else {
                    fired[name] += camera.movementToTopViewObstucted;
                }
            }
        }
        ASSERT_TRUE(score.isWaitingForAcceptMatchResultTouchSinglePlayer) << "seed " << seed;
    }
    const double ballShare = static_cast<double>(ballShown) / frames;
    const double rodShare = static_cast<double>(rodShown) / frames;
    // Frames times the frame length gives seconds, and dividing by 60 gives minutes, so the rate
    // refers to time in play and not to the length of the matches.
    const double perMinute = changes / (frames * kFrame / 60.0);
    std::printf("%s: ball in view %.2f %%, nearest blue rod in view %.2f %% of %ld frames\n",
                run.name, 100 * ballShare, 100 * rodShare, frames);
    std::printf("  %.1f view changes a minute of play, shortest view %.2f s; %d of %d goals in "
                "the picture 1.5 s after (and %d balls back out of the goal by then)\n",
                perMinute, changes ? shortestHold : 0.0f, goalsShown, goals, bouncedOut);
    for (const auto& [name, count] : fired) {
        std::printf("  %s fired %d times\n", name.c_str(), count);
    }
    // The limits apply to the totals over the ten matches, so a weak stretch in one match can be
    // balanced by the others.
    EXPECT_GE(ballShare, 0.99);
    EXPECT_GE(rodShare, 0.95);
    EXPECT_EQ(goalsShown, goals);
    // The ball stays in the goal until the next throw-in: a goal's view shows it there.
    // A hard shot's spin may roll it back out past the post now and then.
    EXPECT_LE(bouncedOut, 2);
    EXPECT_LE(perMinute, 8.0);
    if (changes) {
        EXPECT_GE(shortestHold, 1.0f);
    }
    // The flat mode does not have to trigger the volumes, so its counts are printed but not
    // checked.
    if (!run.flat) {
        for (const char* name : {"CameraSwitchAreaBlueHalf", "CameraPositionChangerRedHalf",
                                 "CameraRestrictionArea"}) {
            // Looking up a name that was never entered creates a zero, so a volume the ball never
            // reached fails here as well.
            EXPECT_GE(fired[name], 1) << name;
        }
    }
}

// Runs both modes on a normal and on a longer screen, because the wider picture changes what fits
// in view.
INSTANTIATE_TEST_SUITE_P(Modes, CameraCoverageTest,
                         ::testing::Values(CoverageCase{"ThreeD", false, {1920, 1080}},
                                           CoverageCase{"ThreeDLongPhone", false, {2340, 1080}},
                                           CoverageCase{"Flat", true, {1920, 1080}},
                                           CoverageCase{"FlatLongPhone", true, {2340, 1080}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::testing
