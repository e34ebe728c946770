// The world looks again only at colliders whose settings, transforms or structure changed
// since the last step; these catch a change that it would miss.
#include <functional>
#include <vector>

#include "physics_fixture.h"

namespace engine::testing_physics {
namespace {

using SyncTest = PhysicsTest;

const Ray kDown{{0, 1, 0}, {0, -1, 0}};

bool WorldHits(Scene& scene, const Ray& ray) {
    return scene.System<PhysicsWorld>().Raycast(ray, 10, ~0u).has_value();
}

struct MoveCase {
    const char* name;
    // Moves the target box (at first under the ray, hanging below a chain of objects)
    // out from under it.
    std::function<void(SceneObject& grandparent, SceneObject& parent, SceneObject& box)> move;
    bool kinematic; // the chain's top carries a kinematic body
};

class MovedChainTest : public PhysicsTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovedChainTest, AColliderFollowsAMoveAnywhereUpItsChain) {
    const MoveCase& c = GetParam();
    SceneObject& grandparent = scene.CreateObject("Grandparent");
    if (c.kinematic) {
        grandparent.AddComponent<Rigidbody>().SetKinematic(true);
    }
    SceneObject& parent = scene.CreateObject("Parent", &grandparent);
    SceneObject& box = Box("Box", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, &parent);
    const auto& collider = *box.GetComponent<BoxCollider>();
    Steps(2); // built, then looked at again with nothing changed
    ASSERT_TRUE(collider.Raycast(kDown, 10));
    c.move(grandparent, parent, box);
    Steps(1);
    EXPECT_FALSE(collider.Raycast(kDown, 10));
    EXPECT_TRUE(collider.Raycast({{3, 1, 0}, {0, -1, 0}}, 10));
    if (!c.kinematic) {
        EXPECT_FALSE(WorldHits(scene, kDown));
        EXPECT_TRUE(WorldHits(scene, {{3, 1, 0}, {0, -1, 0}}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MovedChainTest,
    ::testing::Values(MoveCase{"Own",
                               [](SceneObject&, SceneObject&, SceneObject& box) {
                                   box.GetTransform().SetLocalPosition({3, 0, 0});
                               },
                               false},
                      MoveCase{"Parent",
                               [](SceneObject&, SceneObject& parent, SceneObject&) {
                                   parent.GetTransform().SetPosition({3, 0, 0});
                               },
                               false},
                      MoveCase{"Grandparent",
                               [](SceneObject& top, SceneObject&, SceneObject&) {
                                   top.GetTransform().Translate({3, 0, 0});
                               },
                               false},
                      MoveCase{
                          "GrandparentTurned",
                          [](SceneObject& top, SceneObject& parent, SceneObject&) {
                              parent.GetTransform().SetLocalPosition({0, 0, 3});
                              top.GetTransform().SetLocalEulerAngles({0, 90, 0}); // z turns into x
                          },
                          false},
                      MoveCase{"KinematicBody",
                               [](SceneObject& top, SceneObject&, SceneObject&) {
                                   top.GetTransform().SetPosition({3, 0, 0});
                               },
                               true},
                      MoveCase{"BelowKinematicBody",
                               [](SceneObject&, SceneObject& parent, SceneObject&) {
                                   parent.GetTransform().SetLocalPosition({3, 0, 0});
                               },
                               true},
                      MoveCase{"Reparented",
                               [](SceneObject&, SceneObject&, SceneObject& box) {
                                   SceneObject& aside = box.GetScene().CreateObject("Aside");
                                   aside.GetTransform().SetPosition({3, 0, 0});
                                   box.GetTransform().SetParent(&aside.GetTransform(), false);
                               },
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

struct TurnCase {
    const char* name;
    std::function<void(Transform& rod)> change;
    glm::vec3 now; // where the figure's box is after the change
};

class RodTurnTest : public PhysicsTest, public ::testing::WithParamInterface<TurnCase> {};

// A rod that slid without turning carries its figures by offsets kept from the last
// turn; turning or scaling it afterwards must place them anew, shape centre included.
TEST_P(RodTurnTest, AFigureFollowsItsRodTurningAfterASlide) {
    SceneObject& rod = scene.CreateObject("Rod");
    rod.GetTransform().SetPosition({0, 0, -3});
    rod.AddComponent<Rigidbody>().SetKinematic(true);
    SceneObject& figure = Box("Figure", {0, 0, 2}, {0.2f, 0.2f, 0.2f}, &rod);
    auto& collider = *figure.GetComponent<BoxCollider>();
    collider.SetCenter({0, 0, 1});
    Steps(2);
    rod.GetTransform().Translate({0, 0, 0.5f});
    Steps(1);
    const Ray before{{0, 1, 0.5f}, {0, -1, 0}};
    ASSERT_TRUE(collider.Raycast(before, 10));
    GetParam().change(rod.GetTransform());
    Steps(1);
    EXPECT_FALSE(collider.Raycast(before, 10));
    const glm::vec3 now = GetParam().now;
    EXPECT_TRUE(collider.Raycast({{now.x, 1, now.z}, {0, -1, 0}}, 10));
}

const TurnCase kTurns[] = {
    {"Turned",
     [](Transform& rod) {
         rod.SetLocalEulerAngles({0, 90, 0});
     },
     {3, 0, -2.5f}},
    {"Scaled",
     [](Transform& rod) {
         rod.SetLocalScale({1, 1, 2});
     },
     {0, 0, 3.5f}},
    // The shape keeps its size: only the offsets change sign.
    {"Mirrored",
     [](Transform& rod) {
         rod.SetLocalScale({1, 1, -1});
     },
     {0, 0, -5.5f}},
};

INSTANTIATE_TEST_SUITE_P(Changes, RodTurnTest, ::testing::ValuesIn(kTurns),
                         [](const auto& info) { return std::string(info.param.name); });

// A ball resting on a figure that its rod carries away falls: the step, not only a ray,
// sees the figure where the rod's move put it.
TEST_F(SyncTest, AFigureGoesWhereItsRodMoves) {
    SceneObject& rod = scene.CreateObject("Rod");
    rod.AddComponent<Rigidbody>().SetKinematic(true);
    Box("Figure", {0, -0.05f, 0}, {0.1f, 0.1f, 0.1f}, &rod);
    SceneObject& ball = Ball({0, kBallRadius + 0.001f, 0});
    Steps(30);
    ASSERT_NEAR(ball.GetTransform().Position().y, kBallRadius, 0.005f);
    Body(rod).MovePosition({0.5f, 0, 0});
    Steps(30);
    EXPECT_LT(ball.GetTransform().Position().y, -0.1f);
}

// A ray cast between a rod's move and the step places the rod for the ray; the step must
// still start it from where the last step left it, so the ball gets the rod's speed.
TEST(SyncQueryTest, ARayBetweenAMoveAndTheStepLeavesThePushAsItWas) {
    std::vector<float> speeds;
    for (const bool ray : {false, true}) {
        TestWorld world;
        world.Floor();
        SceneObject& ball = world.Ball({0, kBallRadius, 0});
        SceneObject& rod = world.scene.CreateObject("Rod");
        rod.GetTransform().SetPosition({-0.05f, 0.03f, 0});
        rod.AddComponent<Rigidbody>().SetKinematic(true);
        SceneObject& figure = world.Box("Figure", {0, 0, 0}, {0.04f, 0.06f, 0.2f}, &rod);
        world.Steps(20);
        rod.GetTransform().SetPosition({-0.03f, 0.03f, 0}); // 2 m/s toward the ball
        if (ray) { // straight down through the figure where it now stands
            EXPECT_TRUE(figure.GetComponent<BoxCollider>()->Raycast(
                Ray{{-0.03f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}}, 10));
        }
        world.Steps(1);
        speeds.push_back(TestWorld::Body(ball).Velocity().x);
    }
    EXPECT_GT(speeds[0], 1.5f);
    EXPECT_FLOAT_EQ(speeds[1], speeds[0]);
}

struct SettingCase {
    const char* name;
    // Changes one setting of the floor, the ball or its body after the world was built
    // with the ball resting on the floor, and says whether the change shows.
    std::function<void(SceneObject& floor, SceneObject& ball)> change;
    std::function<bool(SceneObject& floor, SceneObject& ball)> shows;
};

class SettingTest : public PhysicsTest, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(SettingTest, ASettingChangedAfterTheWorldWasBuiltReachesIt) {
    const SettingCase& c = GetParam();
    SceneObject& floor = Floor();
    SceneObject& ball = Ball({0, kBallRadius, 0});
    Steps(10);
    c.change(floor, ball);
    EXPECT_TRUE(c.shows(floor, ball));
}

float Height(SceneObject& ball) {
    return ball.GetTransform().Position().y;
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingTest,
    ::testing::Values(
        SettingCase{"Size",
                    [](SceneObject& floor, SceneObject&) {
                        floor.GetComponent<BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
                    },
                    [](SceneObject& floor, SceneObject&) {
                        return !WorldHits(floor.GetScene(), {{0.5f, 1, 0}, {0, -1, 0}});
                    }},
        SettingCase{"Trigger",
                    [](SceneObject& floor, SceneObject&) {
                        floor.GetComponent<BoxCollider>()->SetTrigger(true);
                    },
                    [](SceneObject& floor, SceneObject& ball) {
                        TestWorld::Body(ball).SetVelocity({0, -0.1f, 0}); // wake it
                        for (int i = 0; i < 30; ++i) {
                            floor.GetScene().Tick(0.01f);
                        }
                        return Height(ball) < -0.05f;
                    }},
        SettingCase{"Restitution",
                    [](SceneObject& floor, SceneObject& ball) {
                        floor.GetComponent<BoxCollider>()->SetRestitution(1);
                        ball.GetComponent<SphereCollider>()->SetRestitution(1);
                    },
                    [](SceneObject& floor, SceneObject& ball) {
                        TestWorld::Body(ball).SetVelocity({0, -1, 0});
                        float highest = 0;
                        for (int i = 0; i < 20; ++i) {
                            floor.GetScene().Tick(0.01f);
                            highest = std::max(highest, Height(ball));
                        }
                        return highest > 0.04f; // bounced back up
                    }},
        SettingCase{"Mass",
                    [](SceneObject&, SceneObject& ball) { TestWorld::Body(ball).SetMass(0.1f); },
                    [](SceneObject& floor, SceneObject& ball) {
                        floor.GetScene().Tick(0.01f);
                        TestWorld::Body(ball).AddForce({0.1f, 0, 0}, ForceMode::Impulse);
                        return std::abs(TestWorld::Body(ball).Velocity().x - 1.0f) < 1e-3f;
                    }},
        SettingCase{"Drag",
                    [](SceneObject&, SceneObject& ball) { TestWorld::Body(ball).SetDrag(0.9f); },
                    [](SceneObject& floor, SceneObject& ball) {
                        TestWorld::Body(ball).SetPosition({0, 1, 0}); // clear of the floor
                        TestWorld::Body(ball).SetVelocity({1, 0, 0});
                        for (int i = 0; i < 10; ++i) {
                            floor.GetScene().Tick(0.01f);
                        }
                        return TestWorld::Body(ball).Velocity().x < 0.9f;
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// Turning a collider or its object off and on again between steps is seen each time, by
// the step (the ball falls through while the floor is off) and by rays.
TEST_F(SyncTest, AColliderSwitchedOffAndOnAgainTakesPartAgain) {
    SceneObject& floor = Floor();
    auto& box = *floor.GetComponent<BoxCollider>();
    SceneObject& ball = Ball({0, kBallRadius, 0});
    Steps(10);
    const Ray aside{{0.5f, 1, 0}, {0, -1, 0}};
    ASSERT_TRUE(WorldHits(scene, aside));
    box.SetEnabled(false);
    EXPECT_FALSE(WorldHits(scene, aside));
    box.SetEnabled(true);
    Steps(1);
    EXPECT_TRUE(WorldHits(scene, aside));
    floor.SetActive(false);
    Steps(1);
    EXPECT_FALSE(WorldHits(scene, aside));
    Body(ball).SetVelocity({0, -0.1f, 0});
    Steps(5);
    EXPECT_LT(Height(ball), kBallRadius - 0.001f);
    floor.SetActive(true);
    Steps(1);
    EXPECT_TRUE(WorldHits(scene, aside));
}

} // namespace
} // namespace engine::testing_physics
