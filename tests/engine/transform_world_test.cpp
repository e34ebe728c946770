#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>
#include <gtest/gtest.h>

#include "engine/core/scene.h"

namespace engine {
namespace {

// The world matrix made afresh from the local poses, from the root down.
glm::mat4 ChainProduct(const Transform& t) {
    return t.Parent() ? ChainProduct(*t.Parent()) * t.LocalMatrix() : t.LocalMatrix();
}

// A world pose read once is kept; every change of a pose above it, or of where it hangs,
// must show in the next read, bit for bit as if made afresh.
TEST(TransformWorldTest, AWorldPoseFollowsEveryChangeAboveIt) {
    Scene scene;
    SceneObject& root = scene.CreateObject("Root");
    SceneObject& mid = scene.CreateObject("Mid", &root);
    SceneObject& leaf = scene.CreateObject("Leaf", &mid);
    SceneObject& other = scene.CreateObject("Other");
    other.GetTransform().SetLocalPosition({5, 0, 0});
    mid.GetTransform().SetLocalPosition({0, 1, 0});
    leaf.GetTransform().SetLocalPosition({0, 0, 2});
    Transform& r = root.GetTransform();
    Transform& m = mid.GetTransform();
    Transform& l = leaf.GetTransform();

    struct Change {
        std::string what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"root moves",
         [&] {
             r.SetLocalPosition({1, 2, 3});
         }},
        {"root turns",
         [&] {
             r.SetLocalEulerAngles({0, 90, 0});
         }},
        {"middle scales",
         [&] {
             m.SetLocalScale({2, 2, 2});
         }},
        {"middle's pose restored",
         [&] {
             m.RestoreLocalPose({0, 3, 0}, glm::quat(1, 0, 0, 0));
         }},
        {"root turns about itself",
         [&] {
             r.Rotate({30, 0, 0});
         }},
        {"root's world position set",
         [&] {
             r.SetPosition({-1, 0, 4});
         }},
        {"leaf moves to another parent",
         [&] {
             l.SetParent(&other.GetTransform(), false);
         }},
        {"the new parent moves",
         [&] {
             other.GetTransform().Translate({0, 0, 1});
         }},
        {"leaf back under the middle",
         [&] {
             l.SetParent(&m, true);
         }},
        {"leaf becomes a root",
         [&] {
             l.SetParent(nullptr, false);
         }},
    };
    for (const Change& change : changes) {
        (void)l.Position(); // keeps the pose before the change
        change.apply();
        const glm::mat4 expected = ChainProduct(l);
        EXPECT_EQ(l.LocalToWorld(), expected) << change.what;
        const glm::vec3 position =
            l.Parent() ? glm::vec3(ChainProduct(*l.Parent()) * glm::vec4(l.LocalPosition(), 1.0f))
                       : l.LocalPosition();
        EXPECT_EQ(l.Position(), position) << change.what;
        EXPECT_EQ(l.WorldToLocal(), glm::inverse(expected)) << change.what;
    }
}

} // namespace
} // namespace engine

namespace engine {
namespace {

std::vector<std::string> Changed(Scene& scene) {
    std::vector<std::string> names;
    scene.TakeChangedPoses(
        [&](const Transform& transform) { names.push_back(transform.Owner().Name()); });
    return names;
}

// A system keeping copies of poses hears of every change to a watched transform once,
// and of nothing else.
TEST(TransformWatchTest, TheSceneListsEachWatchedTransformOnceAfterAChange) {
    Scene scene;
    SceneObject& rod = scene.CreateObject("Rod");
    SceneObject& figure = scene.CreateObject("Figure", &rod);
    SceneObject& loose = scene.CreateObject("Loose");
    SceneObject& gone = scene.CreateObject("Gone");
    rod.GetTransform().Watch();
    figure.GetTransform().Watch();
    gone.GetTransform().Watch();

    rod.GetTransform().SetLocalPosition({0, 0, 1});
    rod.GetTransform().SetLocalRotation(glm::quat(glm::vec3(0.3f, 0, 0)));
    loose.GetTransform().SetLocalPosition({1, 0, 0}); // not watched
    figure.GetTransform().SetLocalScale(glm::vec3(2.0f));
    EXPECT_EQ(Changed(scene), (std::vector<std::string>{"Rod", "Figure"}));
    EXPECT_TRUE(Changed(scene).empty());

    figure.GetTransform().SetParent(nullptr);
    gone.GetTransform().RestoreLocalPose({0, 1, 0}, glm::quat(1, 0, 0, 0));
    scene.Remove(gone); // its transform must leave the list with it
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(Changed(scene), std::vector<std::string>{"Figure"});
}

} // namespace
} // namespace engine
