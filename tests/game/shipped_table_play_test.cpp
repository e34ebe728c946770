#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/rigidbody.h"
#include "engine/platform/headless_loop.h"
#include "game/play/ai_rod.h"
#include "game/play/ball_script.h"
#include "game/play/catch_and_shoot.h"
#include "game/play/little_man_script.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

constexpr float kBallMass = 0.026f;
const engine::Color kActive{0.75f, 1.0f, 0.15f, 1.0f}; // the held rod, solid and bright
const engine::Color kBlueIdle{0.25f, 0.45f, 1.0f, 1.0f};

// The shipped table's ball is thrown in; the test's finger plays the blue rods.
class ShippedTablePlay : public ShippedTableTest {
protected:
    // This seed's first draw makes red the last scorer, so the throw-in drifts to blue.
    void SetUp() override {
        engine::Random::Seed(3);
        ShippedTableTest::SetUp();
        // The computer's rods stand still, so only the blue side's play is measured.
        for (engine::SceneObject* rod : scene->FindAllWithTag("OpponentRod")) {
            rod->GetComponent<AiRod>()->singlePlayerMode = false;
        }
        Get<BallScript>("FootballTable/Ball").ThrowInNewBall(); // as the countdown ends
    }

    engine::SceneObject& Ball() { return Object("FootballTable/Ball"); }
    glm::vec3 BallPosition() { return Ball().GetTransform().Position(); }
    engine::Rigidbody& Body() { return *Ball().GetComponent<engine::Rigidbody>(); }
    CatchAndShoot& Catcher(std::string_view rod) { return *Rod(rod).GetComponent<CatchAndShoot>(); }

    // The rod that holds the ball, after waiting up to the given time for a catch.
    std::string WaitForCatch(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            Frame();
            for (engine::SceneObject* rod : scene->FindAllWithTag("PlayerRod")) {
                if (rod->GetComponent<CatchAndShoot>()->ballCatched) {
                    return rod->Name();
                }
            }
        }
        return "";
    }
    // Lets the thrown-in ball land and drift to the blue midfield, which catches it.
    void ThrowInToTheBlueMidfield() {
        ASSERT_EQ(Get<BallScript>("FootballTable/Ball").lastScorer,
                  BallScript::Scorer::PLAYER_RED);         // so the ball drifts toward blue
        EXPECT_FALSE(Catcher("Midfield").ballHitTabletop); // still in the air
        Seconds(0.3f);
        EXPECT_TRUE(Catcher("Midfield").ballHitTabletop); // landed
        ASSERT_EQ(WaitForCatch(6.0f), "Midfield");
        EXPECT_TRUE(Body().IsKinematic());
    }
    // A finger on the holding rod a little beside the ball.
    void TakeTheRod() {
        finger = RodPixel("Midfield", BallPosition().z + 0.03f);
        fingers.FingerDown(0, finger);
        Frame();
        ASSERT_EQ(PoleColor("Midfield"), kActive);
    }
    void Move(glm::vec2 delta) {
        finger += delta;
        fingers.FingerMove(0, finger);
        Frame();
    }

    glm::vec2 finger{0.0f};
};

TEST_F(ShippedTablePlay, ThrowInCatchCarryAndShoot) {
    ASSERT_NO_FATAL_FAILURE(ThrowInToTheBlueMidfield());
    ASSERT_NO_FATAL_FAILURE(TakeTheRod());

    // Carried: the ball keeps its place under the figure while the rod moves.
    const glm::vec3 rodBefore = Rod("Midfield").GetTransform().Position();
    const glm::vec3 ballBefore = BallPosition();
    Drag(0, finger, RodPixel("Midfield", BallPosition().z + 0.07f), 20);
    finger = RodPixel("Midfield", ballBefore.z + 0.07f);
    const float moved = RodZ("Midfield") - rodBefore.z;
    EXPECT_NEAR(moved, 0.04f, 0.002f);
    EXPECT_TRUE(Catcher("Midfield").ballCatched);
    EXPECT_FLOAT_EQ(BallPosition().x, rodBefore.x);
    EXPECT_FLOAT_EQ(BallPosition().y, ballBefore.y);
    EXPECT_NEAR(BallPosition().z, ballBefore.z + moved, 1e-5f);

    // A fast swipe to the right, 4800 px/s: the fastest band, 0.182 N s, 7 m/s.
    Move({80, 0});
    EXPECT_FALSE(Catcher("Midfield").ballCatched);
    const glm::vec3 velocity = Body().Velocity();
    EXPECT_NEAR(glm::length(velocity), 0.182f / kBallMass, 0.01f);
    EXPECT_GT(velocity.x / glm::length(velocity), 0.95f);
    const float shotFrom = BallPosition().x;
    Move({80, 0});
    Frames(4);
    EXPECT_GT(BallPosition().x - shotFrom, 0.3f);

    fingers.FingerUp(0);
    Frame();
    EXPECT_EQ(PoleColor("Midfield"), kBlueIdle);
}

// Swiped along the rod, the ball stays held while the finger is down and is passed
// sideways when it lifts; a neighbouring figure of the same rod takes the pass, not
// before the rod's 0.15 s wait.
TEST_F(ShippedTablePlay, ASwipeAlongTheRodPassesWhenTheFingerLifts) {
    ASSERT_NO_FATAL_FAILURE(ThrowInToTheBlueMidfield());
    ASSERT_NO_FATAL_FAILURE(TakeTheRod());
    const bool towardPlusZ = RodZ("Midfield") < 0.0f;          // pass away from the nearer wall
    const glm::vec2 swipe{0.0f, towardPlusZ ? 30.0f : -30.0f}; // 1800 px/s
    Move(swipe);
    Move(swipe);
    EXPECT_TRUE(Catcher("Midfield").ballCatched);
    finger += swipe;
    fingers.FingerMove(0, finger);
    fingers.FingerUp(0);
    Frame();
    ASSERT_FALSE(Catcher("Midfield").ballCatched);
    const glm::vec3 velocity = Body().Velocity();
    EXPECT_NEAR(velocity.z, (towardPlusZ ? 0.013f : -0.013f) / kBallMass, 0.01f);
    EXPECT_NEAR(velocity.x, 0.0f, 1e-4f);
    EXPECT_EQ(PoleColor("Midfield"), kBlueIdle);

    const float passedAtZ = BallPosition().z;
    float waited = 0.0f;
    while (!Catcher("Midfield").ballCatched && waited < 1.0f) {
        Frame();
        waited += kFrame;
    }
    EXPECT_TRUE(Catcher("Midfield").ballCatched);
    EXPECT_GE(waited, 0.15f);
    EXPECT_GT(std::abs(BallPosition().z - passedAtZ), 0.05f); // another figure
}

// A flick along the rod as a phone's screen reports it: a move every 8 ms, faster than the
// frames come, and the lift 8 ms after the last move, so that the lift often arrives in a
// frame of its own. Wherever the flick starts between two frames, it passes.
constexpr int kFlickPhases = 12; // starts spread evenly over one frame

class PhoneFlick : public ShippedTablePlay, public ::testing::WithParamInterface<int> {};

TEST_P(PhoneFlick, PassesWhereverItFallsBetweenFrames) {
    ASSERT_NO_FATAL_FAILURE(ThrowInToTheBlueMidfield());
    ASSERT_NO_FATAL_FAILURE(TakeTheRod());
    constexpr float kSample = 0.008f; // s between two touch reports
    constexpr int kMoves = 10;
    const float away = RodZ("Midfield") < 0.0f ? 1.0f : -1.0f;
    const glm::vec2 step{0.0f, away * 1800.0f * kSample}; // 1800 px/s along the rod
    const float phase = kFrame * static_cast<float>(GetParam()) / kFlickPhases;
    int moves = 0;
    for (int frame = 1; moves <= kMoves; ++frame) {
        const float now = static_cast<float>(frame) * kFrame;
        for (; moves < kMoves && phase + static_cast<float>(moves) * kSample <= now; ++moves) {
            finger += step;
            fingers.FingerMove(0, finger);
        }
        if (moves == kMoves && phase + kMoves * kSample <= now) {
            fingers.FingerUp(0);
            ++moves;
        }
        EXPECT_TRUE(Catcher("Midfield").ballCatched) << "no shot before the lift";
        Frame();
    }
    EXPECT_FALSE(Catcher("Midfield").ballCatched);
    bool passed = false;
    for (const LittleManScript* man : Rod("Midfield").GetComponentsInChildren<LittleManScript>()) {
        passed = passed || man->iJustShotSideways;
    }
    EXPECT_TRUE(passed);
    EXPECT_NEAR(Body().Velocity().z, away * 0.013f / kBallMass, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Phases, PhoneFlick, ::testing::Range(0, kFlickPhases));

// What the executable does headless: 600 frames of the shipped table, with no error.
TEST_F(ShippedTablePlay, RunsSixHundredFramesHeadless) {
    EXPECT_EQ(engine::RunHeadless(*scene, nullptr, {.frames = 600}), 600);
    for (const engine::LogCapture::Line& line : log.Lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
    EXPECT_TRUE(Get<engine::Renderer>("FootballTable/Ball").Visible()); // in play
    EXPECT_TRUE(Catcher("Midfield").ballCatched); // where the throw-in drifted
}

// A ball squeezed out of the table is put back into play from the throw-in spot; an
// idle ball waiting below that height is left alone.
TEST_F(ShippedTablePlay, ABallThatLeavesTheTableIsThrownInAgain) {
    const glm::vec3 start = Get<BallScript>("FootballTable/Ball").GetTransform().Position();
    Seconds(0.5f);
    Body().SetPosition({0.55f, 0.5f, -0.5f}); // fallen beside the table
    Frame();
    EXPECT_TRUE(log.Contains("Ball left the table: thrown in again"));
    EXPECT_FALSE(Body().IsKinematic()) << "live again";
    EXPECT_LT(glm::distance(BallPosition(), start), 0.05f);

    Get<BallScript>("FootballTable/Ball").MakeBallIdle();
    log.Clear();
    Body().SetPosition({0.0f, 0.5f, 0.0f});
    Frame();
    EXPECT_FALSE(log.Contains("left the table"));
    EXPECT_TRUE(Body().IsKinematic());
}

// The field rises a little toward the walls, so a ball that comes to rest against one
// rolls back to where a figure reaches it; the open field stays flat.
struct RestingBall {
    const char* name;
    glm::vec3 at;
    bool rollsBack;
};

class RaisedEdges : public ShippedTablePlay, public ::testing::WithParamInterface<RestingBall> {};

TEST_P(RaisedEdges, RollARestingBallBackIntoPlay) {
    const RestingBall& spot = GetParam();
    Body().SetPosition(spot.at);
    Body().SetVelocity(glm::vec3(0.0f));
    // Behind a goalkeeper no foot reaches the ball; against a side wall no figure gets
    // behind it to play it away.
    constexpr float kKeeperX = 0.525f;
    constexpr float kFootReach = 0.042f; // foot's offset and half thickness, ball's radius
    constexpr float kOffTheBoard = 0.3f;
    const auto inPlay = [&] {
        const glm::vec3 p = BallPosition();
        return std::abs(p.x) < kKeeperX + kFootReach && std::abs(p.z) < kOffTheBoard;
    };
    bool reached = false;
    for (float t = 0; t < 3.0f && !reached; t += kFrame) {
        Frame();
        reached = inPlay() && glm::distance(BallPosition(), spot.at) > 0.02f;
    }
    if (spot.rollsBack) {
        EXPECT_TRUE(reached) << "still at " << BallPosition().x << ", " << BallPosition().z;
    } else {
        EXPECT_LT(glm::distance(BallPosition(), spot.at), 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Spots, RaisedEdges,
    ::testing::Values(RestingBall{"BehindTheRedGoalkeeper", {0.5825f, 0.85f, 0.2f}, true},
                      RestingBall{"BehindTheBlueGoalkeeper", {-0.5825f, 0.85f, -0.3f}, true},
                      RestingBall{"AtTheFarSideWall", {-0.45f, 0.85f, 0.3325f}, true},
                      RestingBall{"AtTheNearSideWall", {0.3f, 0.85f, -0.3325f}, true},
                      RestingBall{"InACorner", {0.57f, 0.85f, 0.31f}, true},
                      RestingBall{"OnTheOpenField", {0.15f, 0.8425f, 0.2f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::testing
