#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Whatever a component computes, a pose that is not finite never reaches the scene: the
// object keeps its last pose and the first refusal names it.
TEST(TransformFiniteTest, APoseThatIsNotFiniteIsRefusedAndLoggedOnce) {
    LogCapture log;
    Scene scene;
    SceneObject& flat = scene.CreateObject("Flat");
    flat.GetTransform().SetLocalScale({1, 0, 1});
    SceneObject& child = scene.CreateObject("Child", &flat);
    child.GetTransform().SetLocalPosition({0.5f, 0.0f, 0.0f});
    Transform& t = child.GetTransform();

    t.SetPosition({1, 2, 3}); // no inverse of a zero scale
    t.SetLocalPosition({kInf, 0, 0});
    t.SetLocalEulerAngles({0, 0, std::nanf("")});
    t.SetRotation(glm::quat(0, 0, 0, 0));
    t.SetLocalScale({1, kInf, 1});
    t.Rotate({kInf, 0, 0});

    EXPECT_EQ(t.LocalPosition(), glm::vec3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(t.LocalRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(t.LocalScale(), glm::vec3(1.0f));
    EXPECT_TRUE(Finite(t.Position()));
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Flat/Child: a position that is not finite "
                                                    "was refused; the object keeps its last pose"});
    t.SetLocalPosition({4, 5, 6});
    EXPECT_EQ(t.LocalPosition(), glm::vec3(4, 5, 6)) << "a finite pose is taken again";
}

} // namespace
} // namespace engine
