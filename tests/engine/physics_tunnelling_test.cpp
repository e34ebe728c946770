#include "engine/core/random.h"
#include "physics_fixture.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace engine::testing_physics {
namespace {

// The hardest shot the game can give, at a 1 cm wall, from random spots and angles:
// the ball never gets past the wall's near face.
TEST(PhysicsTunnelling, HardShotsNeverPassThinWall) {
    constexpr float kShotSpeed = 15.0f;
    constexpr float kWallFace = 0.3f; // near face; the wall spans x 0.3 .. 0.31
    Random::Seed(20240611);
    int passed = 0;
    int reached = 0;
    for (int shot = 0; shot < 1000; ++shot) {
        TestWorld world;
        world.Floor();
        world.Box("Wall", {kWallFace + 0.005f, 0.25f, 0}, {0.01f, 0.5f, 3});
        const float start = Random::Range(0.0f, 0.25f);
        SceneObject& ball = world.Ball({start, kBallRadius + Random::Range(0.0f, 0.05f), 0});
        const float yaw = glm::radians(Random::Range(-70.0f, 70.0f));
        const float pitch = glm::radians(Random::Range(-10.0f, 20.0f));
        const glm::vec3 direction{std::cos(pitch) * std::cos(yaw), std::sin(pitch),
                                  std::cos(pitch) * std::sin(yaw)};
        TestWorld::Body(ball).SetVelocity(direction * kShotSpeed);
        float farthest = start;
        for (int step = 0; step < 12; ++step) {
            world.Steps(1);
            farthest = std::max(farthest, ball.GetTransform().Position().x);
        }
        passed += farthest > kWallFace ? 1 : 0;
        reached += farthest > kWallFace - kBallRadius - 0.005f ? 1 : 0;
    }
    EXPECT_EQ(passed, 0);
    EXPECT_EQ(reached, 1000); // no shot fell short of the wall
}

} // namespace
} // namespace engine::testing_physics

namespace engine::testing_physics {
namespace {

class FastBounceTest : public ::testing::TestWithParam<float> {};

// Continuous detection stops a fast ball at the wall; it must still bounce as its
// restitution says, as a slow ball does.
TEST_P(FastBounceTest, ReboundFollowsRestitutionAtAnySpeed) {
    const float speed = GetParam();
    TestWorld world;
    world.Box("Wall", {0.305f, 1, 0}, {0.01f, 1, 1}).GetComponent<BoxCollider>()->SetRestitution(1);
    SceneObject& ball = world.Ball({0.2f, 1, 0}); // in the air: no floor friction
    ball.GetComponent<SphereCollider>()->SetRestitution(0.8f);
    TestWorld::Body(ball).SetVelocity({speed, 0, 0});
    world.Steps(static_cast<int>(0.12f / speed * 100.0f) + 3);
    EXPECT_NEAR(TestWorld::Body(ball).Velocity().x, -0.8f * speed, 0.05f * speed);
    EXPECT_LT(ball.GetTransform().Position().x, 0.3f - kBallRadius + 0.002f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FastBounceTest, ::testing::Values(0.5f, 5.0f, 15.0f),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param * 10)) + "dmps";
                         });

} // namespace
} // namespace engine::testing_physics
