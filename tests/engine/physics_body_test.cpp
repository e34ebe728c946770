/*
 * Runs small scenes step by step and checks how rigid bodies move: falling, being pushed,
 * teleported or driven as kinematic bodies, and what happens at the limits of the simulation. Most
 * tests set up objects through the shared fixture, advance it with Steps at 0.01 s per step, and
 * compare poses with values worked out by hand. Several depend on what is visible before the next
 * step and what only after it, so the order of calls and steps matters. The last test builds its
 * own scenes to compare two complete runs.
 */
#include <cstring>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_loader.h"
#include "physics_fixture.h"

namespace engine::testing_physics {
namespace {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, DroppedBallComesToRestOnFloor) {
    Floor();
    SceneObject& ball = Ball({0.1f, 0.3f, -0.2f});
    Steps(300);
    const glm::vec3 position = ball.GetTransform().Position();
    // The floor's top is at y = 0, so a resting ball has its centre one radius above it; 2 mm are
    // left for the solver's contact slack.
    EXPECT_NEAR(position.y, kBallRadius, 0.002f);
    EXPECT_NEAR(position.x, 0.1f, 0.001f);
    EXPECT_NEAR(position.z, -0.2f, 0.001f);
    EXPECT_LT(glm::length(Body(ball).Velocity()), 0.01f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    glm::vec3 amount;
    glm::vec3 expectedChange; // horizontal velocity change after one step, m/s
};

// PhysicsTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ForceTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceTest, ChangesVelocityByAmountOverMass) {
    const ForceCase& c = GetParam();
    SceneObject& ball = Ball({0, 1, 0}); // in the air: only gravity acts besides the push
    // The baseline is taken after a step, so the difference below holds just one step of gravity
    // plus the push.
    Steps(1);
    const glm::vec3 before = Body(ball).Velocity();
    Body(ball).AddForce(c.amount, c.mode);
    Steps(1);
    const glm::vec3 change = Body(ball).Velocity() - before;
    EXPECT_NEAR(change.x, c.expectedChange.x, 1e-4f);
    EXPECT_NEAR(change.z, c.expectedChange.z, 1e-4f);
    // The expected y is the push's share alone; gravity's is taken off here. UpwardForce: 0.26 N /
    // 0.026 kg * 0.01 s = 0.1 m/s up, less kGravity * 0.01.
    EXPECT_NEAR(change.y, c.expectedChange.y - PhysicsWorld::kGravity * 0.01f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForceTest,
    ::testing::Values(
        // 0.052 N s on 0.026 kg: 2 m/s at once.
        ForceCase{"Impulse", ForceMode::Impulse, {0.052f, 0, -0.026f}, {2, 0, -1}},
        // 2.6 N for one 0.01 s step on 0.026 kg: 1 m/s.
        ForceCase{"Force", ForceMode::Force, {2.6f, 0, 0}, {1, 0, 0}},
        ForceCase{"UpwardForce", ForceMode::Force, {0, 0.26f, 0}, {0, 0.1f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, ImpulseBeforeFirstStepIsKept) {
    // The throw-in pushes the ball during start-up, before any step ran.
    SceneObject& ball = Ball({0, 1, 0});
    Body(ball).AddForce({0, 0, -0.026f * 3}, ForceMode::Impulse);
    // An impulse shows in the velocity at once, without a step. At 3 m/s the ten steps below cover
    // 0.1 s, hence z = -0.3.
    EXPECT_NEAR(Body(ball).Velocity().z, -3.0f, 1e-5f);
    Steps(10);
    EXPECT_NEAR(ball.GetTransform().Position().z, -0.3f, 1e-4f);
}

TEST_F(BodyTest, KinematicBodyIgnoresGravityAndForces) {
    SceneObject& ball = Ball({0, 1, 0});
    Body(ball).SetKinematic(true);
    // These pushes must be dropped, not saved up for when the body becomes dynamic again.
    Body(ball).AddForce({1, 1, 1}, ForceMode::Impulse);
    Body(ball).AddForce({1, 1, 1});
    Body(ball).SetVelocity({3, 0, 0});
    Steps(20);
    EXPECT_EQ(ball.GetTransform().Position(), glm::vec3(0, 1, 0));

    Body(ball).SetKinematic(false);
    Steps(10);
    // Free fall over ten steps is about 0.05 m, to roughly y = 0.95. A kept impulse of 1 N s on
    // 0.026 kg would instead have thrown the ball upward at about 38 m/s and failed this check.
    EXPECT_LT(ball.GetTransform().Position().y, 0.96f);
}

TEST_F(BodyTest, ABodyAddedAboveASteppedColliderTakesItAlong) {
    SceneObject& box = Box("Box", {0, 1, 0}, {0.1f, 0.1f, 0.1f});
    Steps(5);
    EXPECT_FLOAT_EQ(box.GetTransform().Position().y, 1.0f); // static: stays put
    // The collider has already been stepped as static, so adding the body has to turn it into a
    // moving one; otherwise the box would hang at y = 1.
    box.AddComponent<Rigidbody>();
    Steps(30);
    EXPECT_LT(box.GetTransform().Position().y, 0.9f);
}

TEST_F(BodyTest, TeleportMovesBodyAndKeepsVelocity) {
    SceneObject& ball = Ball({0, 1, 0});
    Body(ball).SetVelocity({1, 0, 0});
    Steps(5);
    Body(ball).SetPosition({-0.5f, 2, 0});
    // A teleport can be read from the body right away. The kept 1 m/s then adds 0.01 m in the next
    // step: -0.5 becomes -0.49.
    EXPECT_EQ(Body(ball).Position(), glm::vec3(-0.5f, 2, 0));
    Steps(1);
    EXPECT_NEAR(ball.GetTransform().Position().x, -0.49f, 1e-5f);
    EXPECT_NEAR(Body(ball).Velocity().x, 1.0f, 1e-5f);

    // Writing the transform directly teleports too.
    ball.GetTransform().SetPosition({0.3f, 1, 0});
    Steps(1);
    EXPECT_NEAR(ball.GetTransform().Position().x, 0.31f, 1e-5f);
}

TEST_F(BodyTest, MovePositionReachesTargetInNextStep) {
    SceneObject& rod = Box("Rod", {0, 0.5f, 0}, {0.1f, 0.1f, 0.1f});
    rod.AddComponent<Rigidbody>().SetKinematic(true);
    Steps(1);
    Body(rod).MovePosition({0, 0.5f, 0.02f});
    // Unlike SetPosition, MovePosition only records a target; the pose changes in the step.
    EXPECT_EQ(rod.GetTransform().Position(), glm::vec3(0, 0.5f, 0));
    Steps(1);
    EXPECT_EQ(rod.GetTransform().Position(), glm::vec3(0, 0.5f, 0.02f));
    // The velocity is derived from the move, 0.02 m / 0.01 s = 2 m/s. With no new target it falls
    // back to zero a step later.
    EXPECT_NEAR(Body(rod).Velocity().z, 2.0f, 1e-4f);
    Steps(1);
    EXPECT_NEAR(glm::length(Body(rod).Velocity()), 0.0f, 1e-6f);
}

// A setter refuses a non-positive mass at the call; one from the scene file is used as 1.
TEST(SceneMassTest, NonPositiveMassFromTheSceneIsLoggedAndOneIsUsed) {
    // Both component types must be registered before loading, as the scene text refers to them by
    // name.
    ComponentRegistry registry;
    registry.Add<Rigidbody>("Rigidbody");
    registry.Add<SphereCollider>("SphereCollider");
    LogCapture log;
    SceneLoad load = LoadSceneFromString(
        R"({"objects": [{"name": "Ball", "components": [
            {"type": "Rigidbody", "fields": {"mass": 0}},
            {"type": "SphereCollider", "fields": {"radius": 0.0175}}]}]})",
        "ball.json", registry);
    // Stops the test on a failed load, because the lines below dereference the scene.
    ASSERT_TRUE(load) << ::testing::PrintToString(load.errors);
    Rigidbody& body = *load.scene->Find("Ball")->GetComponent<Rigidbody>();
    body.AddForce({2, 0, 0}, ForceMode::Impulse);
    // 2 N s gives 2 m/s only if the mass is 1.
    EXPECT_NEAR(body.Velocity().x, 2.0f, 1e-5f);
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"Ball rigid body mass 0.000000 is not positive; using 1"});
}

// Overlapping bodies cost a contact manifold per pair, overlapping colliders a broadphase
// test per pair: past the bounds they stay out, with one error.
TEST_F(BodyTest, BodiesPastTheBoundStayOutOfThePhysicsWithOneError) {
    LogCapture log;
    std::vector<SceneObject*> balls;
    // Indices 0 to 63 fill the 64 places for dynamic bodies, so Ball64 is the first left out and
    // Ball65 follows it without a line of its own.
    for (int i = 0; i < 66; ++i) {
        balls.push_back(&Ball({0, 1, 0}, "Ball" + std::to_string(i)));
    }
    Steps(10);
    // The balls overlap and push each other apart, so this asks only for some fall. Those left out
    // are compared exactly, since no step writes their pose.
    EXPECT_LT(balls[63]->GetTransform().Position().y, 0.99f);
    EXPECT_EQ(balls[64]->GetTransform().Position().y, 1.0f);
    EXPECT_EQ(balls[65]->GetTransform().Position().y, 1.0f);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Ball64 and what follows it stay out of the "
                                                    "physics: a scene may hold 2048 colliders "
                                                    "and 64 dynamic bodies"});
}

TEST_F(BodyTest, AColliderPastTheBoundIsNoFloor) {
    LogCapture log;
    // The 2047 boxes and the ball's collider make 2048, so the floor must be created last to be
    // the one left out. The boxes sit at x = 100, where the ball cannot touch them.
    for (int i = 0; i < 2047; ++i) {
        Box("Far" + std::to_string(i), {100, 0, 0}, {1, 1, 1});
    }
    SceneObject& ball = Ball({0, kBallRadius + 0.001f, 0});
    Floor();
    Steps(30);
    EXPECT_LT(ball.GetTransform().Position().y, -0.01f);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Floor and what follows it stay out of the "
                                                    "physics: a scene may hold 2048 colliders "
                                                    "and 64 dynamic bodies"});
}

// An extreme mass makes the contact solver give back NaN: it never reaches the scene.
TEST_F(BodyTest, ANonFinitePoseIsLoggedOnceAndTheBodyPutBackAtRest) {
    LogCapture log;
    Floor();
    SceneObject& ball = Ball({0, kBallRadius + 0.001f, 0});
    // Still below the largest float, about 3.4e38, so SetMass accepts it as a finite number above
    // 0.
    Body(ball).SetMass(1e38f);
    for (int step = 0; step < 60; ++step) {
        Steps(1);
        const glm::vec3 position = ball.GetTransform().Position();
        const glm::vec3 velocity = Body(ball).Velocity();
        // One NaN or infinite component makes the sum of squares non-finite, so a single test
        // covers all three.
        ASSERT_TRUE(std::isfinite(glm::dot(position, position)) &&
                    std::isfinite(glm::dot(velocity, velocity)))
            << step;
    }
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"Ball: the physics gave a non-finite pose or velocity; the "
                                       "body is put back at rest"});
    // Put back where it was, it moves again once its mass is sound.
    Body(ball).SetMass(kBallMass);
    Steps(1);
    // 0.02 N s / 0.026 kg is about 0.77 m/s upward. Over 0.05 s that is 0.038 m less about 0.015 m
    // for gravity, clear of the 0.01 m asked for.
    Body(ball).AddForce({0, 0.02f, 0}, ForceMode::Impulse);
    Steps(5);
    EXPECT_GT(ball.GetTransform().Position().y, kBallRadius + 0.01f);
}

// A ball bouncing between walls under a moving kinematic paddle: two runs of the same
// script give the same poses to the bit.
TEST(PhysicsDeterminism, SameInputsGiveSameState) {
    // Builds a new scene on each call, so nothing carries over from the first run to the second.
    const auto run = [] {
        Scene scene(SceneSettings{.physicsStep = 0.01f});
        const auto box = [&](glm::vec3 position, glm::vec3 size) -> SceneObject& {
            SceneObject& object = scene.CreateObject("Box");
            object.GetTransform().SetPosition(position);
            object.AddComponent<BoxCollider>().SetSize(size);
            return object;
        };
        box({0, -0.05f, 0}, {2, 0.1f, 2});
        box({0.4f, 0.1f, 0}, {0.01f, 0.2f, 1});
        box({-0.4f, 0.1f, 0}, {0.01f, 0.2f, 1});
        SceneObject& paddle = box({0, 0.02f, 0.2f}, {0.3f, 0.04f, 0.02f});
        paddle.AddComponent<Rigidbody>().SetKinematic(true);
        SceneObject& ball = scene.CreateObject("Ball");
        ball.GetTransform().SetPosition({0.05f, 0.1f, 0});
        auto& body = ball.AddComponent<Rigidbody>();
        body.SetMass(kBallMass);
        auto& sphere = ball.AddComponent<SphereCollider>();
        sphere.SetRadius(kBallRadius);
        sphere.SetRestitution(0.8f);
        body.AddForce({0.2f, 0, 0.05f}, ForceMode::Impulse);
        std::vector<float> trace;
        for (int i = 0; i < 400; ++i) {
            // A sawtooth: z runs from 0.2 to -0.097 over 100 ticks, then returns to 0.2 within a
            // single step, so the script also contains a very fast kinematic move.
            const float z = 0.2f - 0.3f * static_cast<float>(i % 100) / 100.0f;
            paddle.GetComponent<Rigidbody>()->MovePosition({0, 0.02f, z});
            scene.Tick(0.01f);
            const glm::vec3 p = ball.GetTransform().Position();
            trace.insert(trace.end(), {p.x, p.y, p.z});
        }
        return trace;
    };
    const std::vector<float> first = run();
    const std::vector<float> second = run();
    // Must come first and stop on failure, or memcmp could read past the end of the shorter trace.
    ASSERT_EQ(first.size(), second.size());
    // Compares bits rather than values, so 0 and -0 count as different.
    EXPECT_EQ(0, std::memcmp(first.data(), second.data(), first.size() * sizeof(float)));
    // The trace holds x, y, z per tick, so the third element from the end is the final x, compared
    // with the starting 0.05. Two runs of a ball that never moved would match without proving
    // anything.
    EXPECT_GT(std::abs(first[first.size() - 3] - 0.05f), 0.05f); // the ball did move
}

} // namespace
} // namespace engine::testing_physics
