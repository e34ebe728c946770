#include <glm/geometric.hpp>

#include "physics_fixture.h"

namespace engine::testing_physics {
namespace {

SceneObject& RestingBall(TestWorld& world, glm::vec3 position = {0, kBallRadius, 0}) {
    world.Floor();
    SceneObject& ball = world.Ball(position);
    world.Steps(30);
    return ball;
}

using KinematicTest = PhysicsTest;

TEST_F(KinematicTest, MovePositionPushesRestingBallAtItsOwnSpeed) {
    SceneObject& ball = RestingBall(*this);
    SceneObject& pusher = Box("Pusher", {-0.1f, 0.03f, 0}, {0.04f, 0.06f, 0.2f});
    pusher.AddComponent<Rigidbody>().SetKinematic(true);
    float x = -0.1f;
    float fastest = 0.0f;
    for (int i = 0; i < 8; ++i) { // 2 m/s for 8 cm
        x += 0.02f;
        Body(pusher).MovePosition({x, 0.03f, 0});
        Steps(1);
        fastest = std::max(fastest, Body(ball).Velocity().x);
    }
    EXPECT_NEAR(fastest, 2.0f, 0.2f);
    Steps(10); // the pusher stopped; the ball rolls on ahead of it
    EXPECT_GT(ball.GetTransform().Position().x, x + 0.02f + kBallRadius);
    EXPECT_GT(Body(ball).Velocity().x, 1.0f);
}

// A rod moves; its figure is a collider on a child object. Both ways of moving the
// rod (move-position, and writing its transform) hand the figure's speed to the ball.
TEST_F(KinematicTest, FigureBelowMovingRodHitsBall) {
    for (const bool byTransform : {false, true}) {
        SCOPED_TRACE(byTransform ? "transform written" : "move-position");
        TestWorld world;
        SceneObject& ball = RestingBall(world, {0, kBallRadius, 0.1f});
        SceneObject& rod = world.scene.CreateObject("Rod");
        rod.GetTransform().SetPosition({0, 0.1f, -0.1f});
        rod.AddComponent<Rigidbody>().SetKinematic(true);
        world.Box("Figure", {0, -0.07f, 0}, {0.02f, 0.06f, 0.02f}, &rod);
        for (int i = 1; i <= 15; ++i) {
            const glm::vec3 target{0, 0.1f, -0.1f + 0.02f * i}; // 2 m/s along z
            if (byTransform) {
                rod.GetTransform().SetPosition(target);
            } else {
                Body(rod).MovePosition(target);
            }
            world.Steps(1);
        }
        EXPECT_NEAR(Body(ball).Velocity().z, 2.0f, 0.3f);
        EXPECT_GT(ball.GetTransform().Position().z, 0.2f);
    }
}

// A figure hanging from its rod's axis turns with it: its centre stays put, its foot
// sweeps at the turn's speed times its reach, and that is the speed the ball gets.
TEST_F(KinematicTest, FigureOfATurningRodKicksBallAtItsFootsSpeed) {
    SceneObject& ball = RestingBall(*this, {0.04f, kBallRadius, 0});
    SceneObject& rod = scene.CreateObject("Rod");
    rod.GetTransform().SetPosition({0, 0.12f, 0});
    rod.AddComponent<Rigidbody>().SetKinematic(true);
    Box("Figure", {0, 0, 0}, {0.02f, 0.2f, 0.02f}, &rod); // foot 0.1 below the axis
    Steps(1);
    constexpr float kTurnSpeed = 10.0f; // rad/s: the foot moves at 1 m/s
    float fastest = 0.0f;
    for (int i = 1; i <= 6; ++i) {
        const float angle = kTurnSpeed * scene.Settings().physicsStep * static_cast<float>(i);
        rod.GetTransform().SetRotation(glm::angleAxis(angle, glm::vec3(0, 0, 1)));
        Steps(1);
        fastest = std::max(fastest, Body(ball).Velocity().x);
    }
    EXPECT_NEAR(fastest, kTurnSpeed * 0.1f, 0.3f);
}

class FigureSweepTest : public ::testing::TestWithParam<float> {};

// A 2 cm figure dragged across a resting ball, at many starting offsets so that its
// per-step poses fall everywhere relative to the ball: it always hits the ball, the
// ball ends ahead of it and leaves at about the figure's speed.
TEST_P(FigureSweepTest, FastFigureNeverPassesThroughBall) {
    const float speed = GetParam();
    const float stepLength = speed * 0.01f;
    for (int offset = 0; offset < 10; ++offset) {
        SCOPED_TRACE("offset " + std::to_string(offset));
        TestWorld world;
        SceneObject& ball = RestingBall(world);
        SceneObject& rod = world.scene.CreateObject("Rod");
        const float startZ = -0.15f - stepLength * static_cast<float>(offset) / 10.0f;
        rod.GetTransform().SetPosition({0, 0.1f, startZ});
        rod.AddComponent<Rigidbody>().SetKinematic(true);
        SceneObject& figure = world.Box("Figure", {0, -0.07f, 0}, {0.02f, 0.06f, 0.02f}, &rod);
        float z = startZ;
        float fastest = 0.0f;
        while (z < 0.15f) {
            z += stepLength;
            TestWorld::Body(rod).MovePosition({0, 0.1f, z});
            world.Steps(1);
            fastest = std::max(fastest, TestWorld::Body(ball).Velocity().z);
        }
        EXPECT_GT(ball.GetTransform().Position().z, figure.GetTransform().Position().z);
        EXPECT_NEAR(fastest, speed, 0.2f * speed);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, FigureSweepTest, ::testing::Values(1.0f, 3.0f, 5.0f),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param)) + "mps";
                         });

} // namespace
} // namespace engine::testing_physics
