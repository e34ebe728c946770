#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_loader.h"
#include "physics_fixture.h"

namespace engine::testing_physics {
namespace {

using RayTest = PhysicsTest;

// The two cases around 10 put the face one centimetre inside the limit and one centimetre beyond
// it.
struct LimitCase {
    float face; // x of the box's near face
    bool hits;
};

class RayLimitTest : public PhysicsTest, public ::testing::WithParamInterface<LimitCase> {};

// The game casts every touch ray with a 10-unit limit.
TEST_P(RayLimitTest, SingleColliderRayStopsAtMaximumDistance) {
    const auto [face, hits] = GetParam();
    // The box is one unit wide, so its centre lies half a unit behind the face: face 9.99 gives
    // centre 10.49. The hit counts although most of the box is out of range.
    SceneObject& box = Box("Target", {face + 0.5f, 0, 0}, {1, 1, 1});
    const auto hit = box.GetComponent<BoxCollider>()->Raycast(Ray{{0, 0, 0}, {1, 0, 0}}, 10.0f);
    // Asserted, since the checks below read through the optional and must not run when it is
    // empty.
    ASSERT_EQ(hit.has_value(), hits);
    if (hits) {
        EXPECT_NEAR(hit->point.x, face, 1e-3f);
        EXPECT_NEAR(hit->distance, face, 1e-3f);
        EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
        EXPECT_EQ(hit->collider, box.GetComponent<BoxCollider>());
    }
}

INSTANTIATE_TEST_SUITE_P(Limit, RayLimitTest,
                         ::testing::Values(LimitCase{2.0f, true}, LimitCase{9.99f, true},
                                           LimitCase{10.01f, false}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the distance is given in whole centimetres: 2.0 becomes
                             // FaceAt200cm.
                             return "FaceAt" +
                                    std::to_string(static_cast<int>(info.param.face * 100)) + "cm";
                         });

TEST_F(RayTest, SingleColliderRaySeesOnlyThatColliderAsItStandsNow) {
    SceneObject& near = Box("Near", {2, 0, 0}, {1, 1, 1});
    SceneObject& far = Box("Far", {5, 0, 0}, {1, 1, 1});
    auto& farBox = *far.GetComponent<BoxCollider>();
    const Ray ray{{0, 0, 0}, {1, 0, 0}};
    EXPECT_NEAR(farBox.Raycast(ray, 10)->point.x, 4.5f, 1e-3f); // through the near box
    far.GetTransform().SetPosition({7, 0, 0});                  // moved by code, no step
    EXPECT_NEAR(farBox.Raycast(ray, 10)->point.x, 6.5f, 1e-3f);
    farBox.SetEnabled(false);
    EXPECT_FALSE(farBox.Raycast(ray, 10));
    farBox.SetEnabled(true);
    near.SetActive(false);
    EXPECT_FALSE(near.GetComponent<BoxCollider>()->Raycast(ray, 10));
    EXPECT_FALSE(farBox.Raycast(Ray{{0, 0, 0}, {0, 0, 0}}, 10));
    EXPECT_FALSE(farBox.Raycast(ray, 0));
    // A direction whose length overflows when squared is still a direction.
    EXPECT_NEAR(farBox.Raycast(Ray{{0, 0, 0}, {1e30f, 0, 0}}, 10)->point.x, 6.5f, 1e-3f);
}

// A rod's touch volume is a capsule along z whose centre and height change at run time.
TEST_F(RayTest, CapsuleCenterAndHeightChangeAtRunTime) {
    SceneObject& rod = scene.CreateObject("Rod");
    rod.AddComponent<Rigidbody>().SetKinematic(true);
    auto& capsule = rod.AddComponent<CapsuleCollider>();
    capsule.SetAxis(2);
    capsule.SetRadius(0.02f);
    capsule.SetHeight(0.9f);
    const Ray down{{0, 1, 0.6f}, {0, -1, 0}}; // above z = 0.6
    EXPECT_FALSE(capsule.Raycast(down, 10));
    capsule.SetCenter({0, 0, 0.38f}); // now spans z -0.07 .. 0.83
    const auto hit = capsule.Raycast(down, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0.02f, 1e-3f);
    capsule.SetCenter({0, 0, 0});
    capsule.SetHeight(1.5f); // spans z -0.75 .. 0.75
    EXPECT_TRUE(capsule.Raycast(down, 10));
    const auto end = capsule.Raycast(Ray{{0, 0, 2}, {0, 0, -1}}, 10); // the height holds both caps
    ASSERT_TRUE(end);
    EXPECT_NEAR(end->point.z, 0.75f, 1e-4f);
    Steps(1);
    EXPECT_TRUE(capsule.Raycast(down, 10));
}

// A collider's ray answers in world terms whatever its object's pose and scale.
TEST_F(RayTest, SingleColliderRayAnswersInWorldTerms) {
    SceneObject& box = Box("Turned", {0, 0, 3}, {2, 1, 1}); // long along z once turned
    box.GetTransform().SetEulerAngles({0, 90, 0});
    const auto face = box.GetComponent<BoxCollider>()->Raycast(Ray{{0.2f, 0, 8}, {0, 0, -1}}, 10);
    ASSERT_TRUE(face);
    EXPECT_NEAR(face->point.z, 4.0f, 1e-4f);
    EXPECT_NEAR(face->distance, 4.0f, 1e-4f);
    EXPECT_NEAR(face->normal.z, 1.0f, 1e-4f);

    SceneObject& ball = scene.CreateObject("Big");
    ball.GetTransform().SetPosition({5, 1, 0});
    ball.GetTransform().SetLocalScale(glm::vec3(2.0f));
    auto& sphere = ball.AddComponent<SphereCollider>();
    sphere.SetRadius(0.5f);
    sphere.SetCenter({0, 0.25f, 0}); // scaled with the object: 0.5 above its origin
    const auto top = sphere.Raycast(Ray{{5, 4, 0}, {0, -1, 0}}, 10);
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->point.y, 2.5f, 1e-4f);
    EXPECT_NEAR(top->normal.y, 1.0f, 1e-4f);

    SceneObject& rod = scene.CreateObject("Rod");
    rod.GetTransform().SetPosition({0, 0, -3});
    rod.GetTransform().SetEulerAngles({0, 0, 90}); // its y axis along -x
    auto& capsule = rod.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.1f);
    capsule.SetHeight(1.0f);
    const auto end = capsule.Raycast(Ray{{-3, 0, -3}, {1, 0, 0}}, 10);
    ASSERT_TRUE(end);
    EXPECT_NEAR(end->point.x, -0.5f, 1e-4f);
    EXPECT_NEAR(end->normal.x, -1.0f, 1e-4f);
}

TEST_F(RayTest, WorldRaySeesOnlyMaskedLayers) {
    SceneObject& blocker = Box("Blocker", {0.2f, 0, 0}, {0.02f, 0.1f, 0.1f});
    blocker.SetLayer(3);
    SceneObject& figure = Box("Figure", {0.3f, 0, 0}, {0.02f, 0.1f, 0.1f});
    figure.SetLayer(8);
    figure.GetComponent<BoxCollider>()->SetTrigger(true); // triggers count
    // The figure's near face is at 0.3 - 0.01 = 0.29. A distance counted in lengths of this
    // direction would come out as 0.145, so the check below shows that distances are in world
    // units.
    const Ray ray{{0, 0, 0}, {2, 0, 0}};                  // need not be unit length
    PhysicsWorld& world = scene.System<PhysicsWorld>();

    const auto hit = world.Raycast(ray, 0.45f, 1u << 8);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, figure.GetComponent<BoxCollider>());
    EXPECT_NEAR(hit->distance, 0.29f, 1e-3f);
    EXPECT_EQ(world.Raycast(ray, 0.45f, 1u << 3)->collider, blocker.GetComponent<BoxCollider>());
    // With both layers in the mask the nearer box wins: its face is at 0.19, the figure's at 0.29.
    EXPECT_EQ(world.Raycast(ray, 0.45f, ~0u)->collider, blocker.GetComponent<BoxCollider>());
    EXPECT_FALSE(world.Raycast(ray, 0.25f, 1u << 8)); // too short
    EXPECT_FALSE(world.Raycast(ray, 0.45f, 1u << 7));

    figure.SetLayer(7); // read at the time of the ray
    EXPECT_TRUE(world.Raycast(ray, 0.45f, 1u << 7));
    // The near face is now at 0.59, beyond the 0.45 limit, though the layer still matches.
    figure.GetTransform().SetPosition({0.6f, 0, 0}); // moved by code
    EXPECT_FALSE(world.Raycast(ray, 0.45f, 1u << 7));
    EXPECT_FALSE(world.Raycast(Ray{{0, 0, 0}, {0, 0, 0}}, 1, ~0u));
}

// A flat square at y = 0 made of two triangles that share the diagonal from corner 0 to corner 2.
// Both are wound counter-clockwise seen from above, so their normals point up, toward the rays and
// the ball.
std::shared_ptr<Mesh> Quad(float half) {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    return mesh;
}

TEST_F(RayTest, MeshColliderTakesAnEngineMesh) {
    SceneObject& plane = scene.CreateObject("Plane");
    auto& collider = plane.AddComponent<MeshCollider>();
    // At x 0.1, z 0 the ray meets the inside of the first triangle, clear of the shared diagonal
    // where x equals z.
    const Ray down{{0.1f, 1, 0}, {0, -1, 0}};
    EXPECT_FALSE(collider.Raycast(down, 10)); // no mesh yet
    collider.SetMesh(Quad(0.5f));
    ASSERT_TRUE(collider.Raycast(down, 10));
    EXPECT_NEAR(collider.Raycast(down, 10)->point.y, 0.0f, 1e-4f);

    SceneObject& ball = Ball({0.1f, 0.2f, 0}); // the mesh as a floor
    Steps(100);
    EXPECT_NEAR(ball.GetTransform().Position().y, kBallRadius, 0.003f);
}

// A scene file gives a mesh as corners and index triples; a wrong index is reported
// like one set in code.
TEST(SceneMeshTest, MeshColliderTakesTheSceneFilesMesh) {
    ComponentRegistry registry;
    registry.Add<MeshCollider>("MeshCollider");
    // Pastes the triangle list into otherwise fixed scene text, so the good and the broken load
    // differ in their indices alone.
    const auto load = [&](const std::string& triangles) {
        return LoadSceneFromString(
            R"({"objects": [{"name": "Goal", "components": [{"type": "MeshCollider", "fields": {
                "vertices": [[-0.5, 0, -0.5], [0.5, 0, -0.5], [0.5, 0, 0.5], [-0.5, 0, 0.5]],
                "triangles": )" +
                triangles + "}}]}]}",
            "mesh.json", registry);
    };
    const Ray down{{0.1f, 1, 0}, {0, -1, 0}};
    SceneLoad good = load("[0, 2, 1, 0, 3, 2]");
    ASSERT_TRUE(good) << ::testing::PrintToString(good.errors);
    const auto hit = good.scene->Find("Goal")->GetComponent<MeshCollider>()->Raycast(down, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);

    LogCapture log;
    // The load itself succeeds. The -1 turns into the largest unsigned 32-bit value, 4294967295,
    // which fails the same upper bound check as any index past the four corners.
    SceneLoad broken = load("[0, 2, -1]");
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken.scene->Find("Goal")->GetComponent<MeshCollider>()->Raycast(down, 10.0f));
    EXPECT_EQ(log.Texts(), std::vector<std::string>{
                               "Goal collider mesh index 2 is 4294967295, expected below 4"});
}

TEST_F(RayTest, BrokenShapesAreLoggedWithTheirObjectAndTouchNothing) {
    LogCapture log;
    SceneObject& table = scene.CreateObject("Table");
    SceneObject& plane = scene.CreateObject("Goal", &table);
    auto& collider = plane.AddComponent<MeshCollider>();
    auto mesh = Quad(0.5f);
    mesh->indices = {0, 1, 4}; // one past the last vertex
    collider.SetMesh(mesh);
    EXPECT_FALSE(collider.Raycast(Ray{{0.1f, 1, 0}, {0, -1, 0}}, 10));
    Steps(1);
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"Table/Goal collider mesh index 2 is 4, expected below 4"});
}

// A setter refuses a capsule axis out of range; one from the scene file is used as y.
TEST(SceneCapsuleTest, AnAxisOutOfRangeFromTheSceneIsLoggedAndYIsUsed) {
    ComponentRegistry registry;
    registry.Add<CapsuleCollider>("CapsuleCollider");
    LogCapture log;
    SceneLoad load = LoadSceneFromString(
        R"({"objects": [{"name": "Rod", "components": [
            {"type": "CapsuleCollider", "fields": {"axis": 5}}]}]})",
        "rod.json", registry);
    ASSERT_TRUE(load) << ::testing::PrintToString(load.errors);
    auto& capsule = *load.scene->Find("Rod")->GetComponent<CapsuleCollider>();
    EXPECT_TRUE(capsule.Raycast(Ray{{0, 0.9f, -1}, {0, 0, 1}}, 10)); // y used: reaches 0.9
    EXPECT_FALSE(capsule.Raycast(Ray{{0, 1.1f, -1}, {0, 0, 1}}, 10));
    EXPECT_EQ(log.Texts(), std::vector<std::string>{
                               "Rod collider capsule axis is 5, expected 0, 1 or 2; using 1"});
}

// A finger's ray from the camera, slanted across a rod's capsule: a ray that passes
// outside it misses, and one that meets it stops on its surface.
TEST_F(RayTest, SlantedRaysMeetACapsuleOnlyWhereTheyCrossIt) {
    SceneObject& rod = scene.CreateObject("Rod");
    rod.AddComponent<Rigidbody>().SetKinematic(true);
    auto& capsule = rod.AddComponent<CapsuleCollider>();
    capsule.SetAxis(2);
    capsule.SetRadius(0.045f);
    capsule.SetHeight(0.9f);
    const glm::vec3 origin{0.0f, 2.0f, -0.26f};
    int checked = 0;
    for (float gap : {0.0f, 0.03f, 0.044f, 0.046f, 0.0575f, 0.1f}) {
        for (float turn = 0.0f; turn < 6.28f; turn += 0.35f) {
            // Aim at a point gap away from the axis, across the rod at z = 0.1.
            const glm::vec3 aim{gap * std::cos(turn), gap * std::sin(turn), 0.1f};
            const glm::vec3 dir = glm::normalize(aim - origin);
            const auto hit = capsule.Raycast(Ray{origin, dir}, 10);
            // The ray's least distance from the axis line.
            const glm::vec3 a{0, 0, 1};
            const glm::vec3 n = glm::cross(dir, a);
            const float miss = std::abs(glm::dot(origin, glm::normalize(n)));
            SCOPED_TRACE("gap " + std::to_string(gap) + " turn " + std::to_string(turn) + " miss " +
                         std::to_string(miss));
            if (miss > 0.0455f) {
                EXPECT_FALSE(hit);
            } else if (miss < 0.0445f) {
                ASSERT_TRUE(hit);
                const glm::vec3 p = hit->point;
                EXPECT_NEAR(std::hypot(p.x, p.y), 0.045f, 1e-3f);
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

} // namespace
} // namespace engine::testing_physics
