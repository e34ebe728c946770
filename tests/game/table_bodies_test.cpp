#include <glm/geometric.hpp>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/ball/ball_accelerator.h"
#include "game/ball/ball_keep_position.h"
#include "game/ball/child_script_for_get_component_in_children.h"
#include "game/ball/cling_to_anker.h"
#include "game/ball/nagelzwicker.h"
#include "game/ball/shake_table.h"
#include "game/ball/wall_script.h"
#include "game/play/little_man_script.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

// A ball of the game's size resting on a frictionless floor whose top is at y = 0.
class BodiesTest : public ::testing::Test {
protected:
    BodiesTest() : scene(engine::SceneSettings{.physicsStep = 1.0f / 120}) {
        engine::Random::Seed(11);
        engine::SceneObject& floor = scene.CreateObject("Floor");
        floor.GetTransform().SetPosition({0, -0.05f, 0});
        auto& collider = floor.AddComponent<engine::BoxCollider>();
        collider.SetSize({4, 0.1f, 4});
        collider.SetFriction(0.0f);
        ball.GetTransform().SetPosition({0, 0.0175f, 0});
        body.SetMass(0.026f);
        ball.AddComponent<engine::SphereCollider>().SetRadius(0.0175f);
    }
    void Frame() {
        engine::InputFrame input;
        input.acceleration = acceleration;
        scene.SetInput(input);
        scene.Tick(kFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

    engine::Scene scene;
    engine::SceneObject& ball = scene.CreateObject("Ball");
    engine::Rigidbody& body = ball.AddComponent<engine::Rigidbody>();
    glm::vec3 acceleration{0, 0, -1};
};

// A ball that touches a wall lets every figure of the table that passed sideways catch
// again, on either side.
TEST_F(BodiesTest, AWallTouchClearsTheSidewaysMarks) {
    engine::SceneObject& table = scene.CreateObject("Table");
    table.SetTag("FootballTable");
    std::vector<LittleManScript*> figures;
    for (const char* name : {"Blue", "Red"}) {
        engine::SceneObject& rod = scene.CreateObject(std::string(name) + "Rod", &table);
        figures.push_back(&scene.CreateObject("Man", &rod).AddComponent<LittleManScript>());
        figures.back()->iJustShotSideways = true;
    }
    engine::SceneObject& wall = scene.CreateObject("Wall");
    wall.GetTransform().SetPosition({0.3f, 0.05f, 0});
    wall.AddComponent<engine::BoxCollider>().SetSize({0.02f, 0.1f, 1});
    WallScript& script = wall.AddComponent<WallScript>();
    ASSERT_TRUE(script.Initialize());
    body.SetVelocity({1, 0, 0});
    Frames(10);
    EXPECT_TRUE(figures[0]->iJustShotSideways); // not there yet
    Frames(10);
    EXPECT_FALSE(figures[0]->iJustShotSideways);
    EXPECT_FALSE(figures[1]->iJustShotSideways);
}

// A block that the ball touches pushes it with one newton along its marked child's
// direction, taken as a world direction whatever the block's rotation.
class AcceleratorTest : public BodiesTest {
protected:
    BallAccelerator& Block(glm::vec3 childPosition, glm::vec3 position = {0, 0.03f, 0.05f}) {
        engine::SceneObject& block = scene.CreateObject("Block");
        block.GetTransform().SetPosition(position);
        block.GetTransform().SetEulerAngles({0, 90, 0});
        block.AddComponent<engine::BoxCollider>().SetSize({0.3f, 0.06f, 0.05f});
        engine::SceneObject& child = scene.CreateObject("Direction", &block);
        child.GetTransform().SetLocalPosition(childPosition);
        child.AddComponent<ChildScriptForGetComponentInChildren>();
        BallAccelerator& accelerator = block.AddComponent<BallAccelerator>();
        EXPECT_TRUE(accelerator.Initialize());
        return accelerator;
    }
    // The ball rests on top of the block, which slides along under it.
    void Touching() { ball.GetTransform().SetPosition({0, 0.0775f, 0.05f}); }
};

TEST_F(AcceleratorTest, PushesTheTouchingBallAlongItsChildsDirection) {
    Block({0, 0, 0.4f}); // local z, which the block's turn would make world x
    Touching();
    Frames(3);
    const glm::vec3 velocity = Flat(body.Velocity());
    EXPECT_GT(glm::length(velocity), 0.2f);
    EXPECT_GT(glm::normalize(velocity).z, 0.99f);
}

TEST_F(AcceleratorTest, AChildAtTheBlocksOriginGivesNoPush) {
    Block({0, 0, 0});
    Touching();
    Frames(3);
    EXPECT_LT(glm::length(Flat(body.Velocity())), 1e-3f);
}

// The block slides at 0.2 units per second between z = -0.18 and +0.18; one placed
// beyond a bound starts at that bound and turns back.
TEST_F(AcceleratorTest, SlidesToAndFroBetweenItsBounds) {
    BallAccelerator& block = Block({1, 0, 0}, {0.5f, 0.03f, 0.3f});
    engine::Transform& transform = block.GetTransform();
    Frame();
    EXPECT_FLOAT_EQ(transform.Position().z, 0.18f - 0.2f * kFrame);
    float lowest = 1.0f;
    float highest = -1.0f;
    for (int frame = 0; frame < 240; ++frame) {
        Frame();
        lowest = std::min(lowest, transform.Position().z);
        highest = std::max(highest, transform.Position().z);
    }
    EXPECT_NEAR(lowest, -0.18f, 0.2f * kFrame + 1e-4f);
    EXPECT_NEAR(highest, 0.18f, 0.2f * kFrame + 1e-4f);
    EXPECT_EQ(transform.Position().x, 0.5f);
}

// A strong shake nudges a slow, free ball, at most once every 0.3 s.
class ShakeTest : public BodiesTest {
protected:
    ShakeTest() {
        shake.maxForce = 1.0f;
        shake.veloThreshold = 0.5f;
        shake.shakeThreshold = 4.0f;
        shake.rbBall = &body;
    }
    // One frame with a shake of 3 g.
    glm::vec3 Shaken() {
        acceleration = {0, 0, 3};
        Frame();
        acceleration = {0, 0, -1};
        Frame(); // the force acts in the next physics step
        return Flat(body.Velocity());
    }
    ShakeTable& shake = scene.CreateObject("Table").AddComponent<ShakeTable>();
};

TEST_F(ShakeTest, TwoShakesATenthApartNudgeOnce) {
    Frame();
    const glm::vec3 first = Shaken();
    EXPECT_GT(glm::length(first), 1e-3f);
    Frames(4);
    EXPECT_NEAR(glm::length(Shaken() - first), 0.0f, 1e-3f);
    Frames(12);
    EXPECT_GT(glm::length(Shaken() - first), 1e-2f);
}

TEST_F(ShakeTest, AWeakShakeAHeldBallOrAFastBallGetNoNudge) {
    Frame();
    acceleration = {0, 0, -2}; // 4 g squared: not more than the threshold
    Frames(2);
    EXPECT_LT(glm::length(Flat(body.Velocity())), 1e-4f);
    body.SetKinematic(true);
    EXPECT_LT(glm::length(Shaken()), 1e-4f);
    body.SetKinematic(false);
    body.SetVelocity({0.6f, 0, 0});
    EXPECT_NEAR(glm::length(Shaken() - glm::vec3(0.6f, 0, 0)), 0.0f, 1e-3f);
}

// Both keep their object at the anchor's world position and leave its rotation alone.
template <class Follower> class FollowerTest : public BodiesTest {};
using Followers = ::testing::Types<BallKeepPosition, ClingToAnker>;
TYPED_TEST_SUITE(FollowerTest, Followers);

TYPED_TEST(FollowerTest, StaysAtTheAnchor) {
    engine::SceneObject& follower = this->scene.CreateObject("Sound");
    follower.GetTransform().SetEulerAngles({0, 30, 0});
    const glm::quat turned = follower.GetTransform().Rotation();
    follower.template AddComponent<TypeParam>().Anker = &this->ball;
    this->body.SetVelocity({0.5f, 0, 0.2f});
    this->Frames(20);
    EXPECT_EQ(follower.GetTransform().Position(), this->ball.GetTransform().Position());
    EXPECT_EQ(follower.GetTransform().Rotation(), turned);
}

TEST(Nagelzwicker, TurnsOneDegreeAboutItsOwnUpAxisEachFrame) {
    engine::Scene scene;
    engine::SceneObject& wheel = scene.CreateObject("Wheel");
    wheel.GetTransform().SetEulerAngles({90, 0, 0}); // its own y now lies along world z
    wheel.AddComponent<Nagelzwicker>();
    for (int frame = 0; frame < 90; ++frame) {
        scene.Tick(kFrame);
    }
    const glm::vec3 up = wheel.GetTransform().Up();
    const glm::vec3 right = wheel.GetTransform().Right();
    EXPECT_NEAR(glm::dot(up, glm::vec3(0, 0, 1)), 1.0f, 1e-4f);
    EXPECT_NEAR(std::abs(right.z), 0.0f, 1e-4f);
    EXPECT_NEAR(std::abs(right.y), 1.0f, 1e-4f); // a quarter turn from world x
}

} // namespace
} // namespace game::testing
