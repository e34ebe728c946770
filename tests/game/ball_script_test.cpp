#include <glm/geometric.hpp>

#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/renderer.h"
#include "game/play/ball_script.h"
#include "game/play/catch_and_shoot.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

using Scorer = BallScript::Scorer;

constexpr float kBallMass = 0.026f;
constexpr float kThrowInForce = 0.08f;  // the small table's
const glm::vec3 kStart{0, 0.87f, 0.3f}; // where the small table places the ball

// The small table with an idle ball that nothing has thrown in yet.
class BallTest : public GameTest {
protected:
    void Start(bool ballStartsKinematic = true) {
        engine::Json file = ReadSceneFile(kFixtures + "small_table.json");
        file["objects"][0]["components"][0]["fields"]["ballStartsKinematic"] = ballStartsKinematic;
        ASSERT_NO_FATAL_FAILURE(LoadText(file.dump()));
        Frame();
    }
    BallScript& Script() { return Get<BallScript>("Table/Ball"); }
    engine::Rigidbody& Body() { return Get<engine::Rigidbody>("Table/Ball"); }
    glm::vec3 BallPosition() { return Object("Table/Ball").GetTransform().Position(); }
    bool TableTouched() { return Get<CatchAndShoot>("Table/Midfield").ballHitTabletop; }
};

// Every physics step shifts the history by one and writes the ball's position at that
// step into the newest entry; the entries not yet reached stay at the origin.
TEST(BallHistory, KeepsTheLastSixtyPhysicsStepPositions) {
    engine::Scene scene(engine::SceneSettings{.physicsStep = 0.01f});
    engine::SceneObject& ball = scene.CreateObject("Ball");
    ball.GetTransform().SetPosition({0, 1, 0});
    ball.AddComponent<engine::Rigidbody>().SetMass(kBallMass);
    ball.AddComponent<engine::SphereCollider>().SetRadius(0.0175f);
    const BallScript& script = ball.AddComponent<BallScript>();

    std::vector<glm::vec3> seen; // the position each step's hook saw
    for (int step = 0; step < 70; ++step) {
        seen.push_back(ball.GetTransform().Position());
        scene.Tick(0.01f); // one physics step; the ball falls, so every position differs
        if (step == 9) {
            for (int i = 0; i < 50; ++i) {
                ASSERT_EQ(script.formerBallPos[i], glm::vec3(0.0f)) << i;
            }
            for (int i = 50; i < 60; ++i) {
                ASSERT_EQ(script.formerBallPos[i], seen[i - 50]) << i;
            }
        }
    }
    ASSERT_EQ(script.formerBallPos.size(), 60u);
    for (int i = 0; i < 60; ++i) {
        EXPECT_EQ(script.formerBallPos[i], seen[i + 10]) << i;
    }
}

struct DriftCase {
    Scorer lastScorer;
    float low; // drift along x as a fraction of the throw-in force
    float high;
};

class ThrowInDriftTest : public BallTest, public ::testing::WithParamInterface<DriftCase> {};

// The throw-in impulse is (d, 0.1, -0.3) times its force, d toward the side that did not
// score last; the velocity right after it shows the impulse.
TEST_P(ThrowInDriftTest, DriftsTowardTheSideThatConcededLast) {
    const auto [lastScorer, low, high] = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start());
    float lowest = 1.0f;
    float highest = -1.0f;
    for (int throwIn = 0; throwIn < 200; ++throwIn) {
        Script().MakeBallIdle();
        Script().lastScorer = lastScorer;
        Script().ThrowInNewBall();
        const glm::vec3 impulse = Body().Velocity() * kBallMass / kThrowInForce;
        ASSERT_NEAR(impulse.y, 0.1f, 1e-4f);
        ASSERT_NEAR(impulse.z, -0.3f, 1e-4f);
        lowest = std::min(lowest, impulse.x);
        highest = std::max(highest, impulse.x);
    }
    EXPECT_GE(lowest, low - 1e-5f);
    EXPECT_LE(highest, high + 1e-5f);
    EXPECT_LT(lowest, low + 0.001f); // the whole range is drawn
    EXPECT_GT(highest, high - 0.001f);
}

INSTANTIATE_TEST_SUITE_P(Scorers, ThrowInDriftTest,
                         ::testing::Values(DriftCase{Scorer::PLAYER_BLUE, 0.01f, 0.02f},
                                           DriftCase{Scorer::PLAYER_RED, -0.02f, -0.01f}),
                         [](const auto& info) {
                             return info.param.lastScorer == Scorer::PLAYER_BLUE ? "BlueScored"
                                                                                 : "RedScored";
                         });

// The first request launches the waiting ball; a second one takes it out of play again:
// back at its start, frozen, hidden, and catching waits for the next landing.
TEST_F(BallTest, ASecondThrowInRequestMakesTheBallIdle) {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(Body().IsKinematic());
    EXPECT_FALSE(Get<engine::Renderer>("Table/Ball").Visible());

    Script().ThrowInNewBall();
    EXPECT_FALSE(Body().IsKinematic());
    EXPECT_TRUE(Get<engine::Renderer>("Table/Ball").Visible());
    EXPECT_FALSE(TableTouched());
    Seconds(0.5f); // it lands
    EXPECT_TRUE(TableTouched());

    Script().ThrowInNewBall();
    EXPECT_TRUE(Body().IsKinematic());
    EXPECT_FALSE(Get<engine::Renderer>("Table/Ball").Visible());
    EXPECT_EQ(BallPosition(), kStart);
    EXPECT_FALSE(TableTouched());
    Frames(3);
    EXPECT_EQ(BallPosition(), kStart);
}

// In the dropping mode the table counts as touched from the start: rods may catch at
// once, and making the ball idle does not take that back.
TEST_F(BallTest, DroppedBallsMayBeCaughtAtOnce) {
    ASSERT_NO_FATAL_FAILURE(Start(false));
    EXPECT_TRUE(TableTouched());
    EXPECT_FALSE(Body().IsKinematic());
    Seconds(0.5f);
    Script().MakeBallIdle();
    EXPECT_TRUE(TableTouched());
    Script().ThrowInNewBall(); // dropped again from its start, at rest
    EXPECT_EQ(BallPosition(), kStart);
    EXPECT_EQ(Body().Velocity(), glm::vec3(0.0f));
    EXPECT_FALSE(Body().IsKinematic());
}

struct PushCase {
    const char* name;
    glm::vec2 swipe; // pixels in one frame
    glm::vec3 direction;
};

class BallPushTest : public BallTest, public ::testing::WithParamInterface<PushCase> {};

// A finger swiping over a ball at rest pushes it along the swipe: screen right is +x,
// screen up is +z. A finger that rests on it does nothing.
TEST_P(BallPushTest, AFingerOverARestingBallPushesItAlongTheSwipe) {
    ASSERT_NO_FATAL_FAILURE(Start(false));
    Seconds(1.0f); // dropped, it comes to rest on the table
    ASSERT_LT(glm::length(Body().Velocity()), 0.01f);
    const glm::vec2 pixel = Pixel(BallPosition());
    fingers.FingerDown(0, pixel);
    Frame();
    fingers.FingerMove(0, pixel + GetParam().swipe);
    Frame(); // the push: a force for the next physics step
    Frame();
    const glm::vec3 velocity = Body().Velocity();
    if (GetParam().direction == glm::vec3(0.0f)) {
        EXPECT_LT(glm::length(velocity), 0.01f);
    } else {
        EXPECT_GT(glm::dot(velocity, GetParam().direction), 0.3f);
        EXPECT_GT(glm::dot(glm::normalize(velocity), GetParam().direction), 0.95f);
    }
}

INSTANTIATE_TEST_SUITE_P(Swipes, BallPushTest,
                         ::testing::Values(PushCase{"Right", {12, 0}, {1, 0, 0}},
                                           PushCase{"Up", {0, 12}, {0, 0, 1}},
                                           PushCase{"Left", {-12, 0}, {-1, 0, 0}},
                                           PushCase{"Still", {0, 0}, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A moving ball, and a ball a finger swipes beside, are not pushed.
TEST_F(BallTest, OnlyARestingBallUnderTheFingerIsPushed) {
    ASSERT_NO_FATAL_FAILURE(Start(false));
    Seconds(1.0f);
    const glm::vec2 pixel = Pixel(BallPosition());
    fingers.FingerDown(0, pixel + glm::vec2(0, 60)); // beside the ball
    Frame();
    fingers.FingerMove(0, pixel + glm::vec2(12, 60));
    Frames(2);
    EXPECT_LT(glm::length(Body().Velocity()), 0.01f);

    Body().SetVelocity({0, 0, -0.2f});
    fingers.FingerMove(0, pixel);
    Frame();
    fingers.FingerMove(0, pixel + glm::vec2(12, 0));
    Frames(2);
    EXPECT_NEAR(Body().Velocity().x, 0.0f, 0.01f);
}

// A ball that went into a goal is out of play: a swipe over it leaves it in the goal,
// and the next throw-in makes it pushable again.
TEST_F(BallTest, ABallInAGoalIsNotPushedUntilTheNextThrowIn) {
    ASSERT_NO_FATAL_FAILURE(Start(false));
    Seconds(1.0f);
    Script().LieInGoal();
    const auto swipe = [this](int finger) {
        const glm::vec2 pixel = Pixel(BallPosition());
        fingers.FingerDown(finger, pixel);
        Frame();
        fingers.FingerMove(finger, pixel + glm::vec2(12, 0));
        Frames(2);
        fingers.FingerUp(finger);
        Frame();
        return Body().Velocity().x;
    };
    EXPECT_NEAR(swipe(0), 0.0f, 0.01f);
    Script().MakeBallIdle();
    Script().ThrowInNewBall();
    Seconds(1.0f);
    EXPECT_GT(swipe(1), 0.3f);
}

} // namespace
} // namespace game::testing
