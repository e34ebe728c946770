/*
 * Checks how a scene finds objects by name, path, tag and component type, and how transforms
 * combine poses. The lookup tests share a small tree with two roots, change its tags, active
 * flags, parents or members, and then ask again. Removal is only requested at first, and a Tick
 * must pass before lookups stop finding the object. The transform tests build scenes of their own
 * and compare world poses after turns, moves and a change of parent.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene.h"

namespace engine {
namespace {

// Empty types that differ only in type, which is what the component lookups go by. No object
// carries Other at the start, so a search for it can miss.
struct Marker : Component {};
struct Other : Component {};

class SceneLookupTest : public ::testing::Test {
protected:
    // root
    //   a (Marker)
    //     a1 (Marker)
    //   b (Marker)
    // second
    Scene scene;
    // Members are initialised in the order they are declared, so the scene must stay first and
    // each parent above its children.
    SceneObject& root = scene.CreateObject("root");
    SceneObject& a = scene.CreateObject("a", &root);
    SceneObject& a1 = scene.CreateObject("a1", &a);
    SceneObject& b = scene.CreateObject("b", &root);
    SceneObject& second = scene.CreateObject("second");
    Marker& markA = a.AddComponent<Marker>();
    Marker& markA1 = a1.AddComponent<Marker>();
    Marker& markB = b.AddComponent<Marker>();
};

TEST_F(SceneLookupTest, SearchBelowListsItselfFirstThenDepthFirstInChildOrder) {
    // Added after the other three markers yet expected first, which shows that the order comes
    // from the tree and not from the time of adding.
    root.AddComponent<Marker>();
    const std::vector<Marker*> found = root.GetComponentsInChildren<Marker>();
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(&found[0]->Owner(), &root);
    EXPECT_EQ(found[1], &markA);
    EXPECT_EQ(found[2], &markA1);
    EXPECT_EQ(found[3], &markB);
    // The form that returns one component starts at the object itself too, so it gives the marker
    // of a and not that of a1.
    EXPECT_EQ(a.GetComponentInChildren<Marker>(), &markA);
}

TEST_F(SceneLookupTest, InactiveObjectsAreInvisibleToLookups) {
    a.SetTag("T");
    b.SetTag("T");
    a.SetActive(false);

    EXPECT_EQ(scene.Find("a"), nullptr);
    EXPECT_EQ(scene.Find("a1"), nullptr) << "a child of an inactive object is inactive too";
    EXPECT_EQ(scene.FindAllWithTag("T"), std::vector<SceneObject*>{&b});
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(), std::vector<Marker*>{&markB});
    // Both a1 and its parent carry a Marker, but both are inactive, and the active root has none
    // in this test.
    EXPECT_EQ(a1.GetComponentInParent<Marker>(), nullptr);
    // A component on an object in hand is still reachable.
    EXPECT_EQ(a.GetComponent<Marker>(), &markA);

    a.SetActive(true);
    // Only the parent was switched off and on again; a1 kept its own flag and comes back with it.
    EXPECT_EQ(scene.Find("a1"), &a1);
    EXPECT_EQ(scene.FindAllWithTag("T"), (std::vector<SceneObject*>{&a, &b}));
}

// A tag lookup made once is not kept past a change that alters its answer.
TEST_F(SceneLookupTest, TagLookupsFollowEveryChangeOfTheScene) {
    a.SetTag("T");
    b.SetTag("T");
    // One step of a sequence: each change acts on the scene the earlier ones left, so the order of
    // the list matters. The expected list must not be empty, since its front is read below.
    struct Change {
        const char* what;
        std::function<void()> apply;
        std::vector<SceneObject*> expected;
    };
    // After a1 changes its tag to U it stays out of the later answers, even when a is activated
    // again. Moving a under the second root puts it after b, because results follow scene order.
    const std::vector<Change> changes = {
        {"tagged", [&] { a1.SetTag("T"); }, {&a, &a1, &b}},
        {"tag taken off", [&] { a1.SetTag("U"); }, {&a, &b}},
        {"deactivated", [&] { a.SetActive(false); }, {&b}},
        {"activated", [&] { a.SetActive(true); }, {&a, &b}},
        {"re-parented", [&] { a.GetTransform().SetParent(&second.GetTransform()); }, {&b, &a}},
        {"removed",
         [&] {
             scene.Remove(b);
             // The removal takes effect at the end of a frame, so one has to run before the
             // lookup.
             scene.Tick(1.0f / 60.0f);
         },
         {&a}},
    };
    for (const Change& change : changes) {
        (void)scene.FindAllWithTag("T"); // the answer before the change
        change.apply();
        EXPECT_EQ(scene.FindAllWithTag("T"), change.expected) << change.what;
        // The single lookup must agree with the first entry of the full list.
        EXPECT_EQ(scene.FindWithTag("T"), change.expected.front()) << change.what;
    }
}

TEST_F(SceneLookupTest, SearchAboveStartsAtTheObjectItself) {
    EXPECT_EQ(a1.GetComponentInParent<Marker>(), &markA1);
    EXPECT_EQ(a1.GetComponentInParent<Other>(), nullptr);
    // Root is two levels above a1, so the search has to climb past a, which has no Other.
    root.AddComponent<Other>();
    EXPECT_EQ(&a1.GetComponentInParent<Other>()->Owner(), &root);
}

TEST_F(SceneLookupTest, NameAndPathLookups) {
    // A second object of the same name, under the later root, makes the name ambiguous.
    scene.CreateObject("a", &second);
    EXPECT_EQ(scene.Find("a"), &a) << "scene order: the first root's subtree first";
    EXPECT_EQ(scene.FindByPath("root/a/a1"), &a1);
    EXPECT_EQ(a1.Path(), "root/a/a1");
    EXPECT_EQ(scene.FindByPath("root/missing"), nullptr);
    EXPECT_EQ(scene.FindWithTag("none"), nullptr);
}

TEST_F(SceneLookupTest, RemovalTakesEffectAtTheEndOfTheFrame) {
    // Asks for the removal in the middle of a frame and at once looks up a child of the victim, to
    // record what other code would still see in that frame.
    struct Remover : Component {
        SceneObject* victim = nullptr;
        SceneObject* seenAfterRemove = nullptr;
        void OnFrameUpdate() override {
            if (victim) {
                GetScene().Remove(*victim);
                seenAfterRemove = GetScene().Find("a1");
                // Cleared so that a later frame does not ask for the same removal again.
                victim = nullptr;
            }
        }
    };
    Remover& remover = second.AddComponent<Remover>();
    remover.victim = &a;
    scene.Tick(1.0f / 60.0f);

    EXPECT_EQ(remover.seenAfterRemove, &a1);
    EXPECT_EQ(scene.Find("a"), nullptr);
    EXPECT_EQ(scene.Find("a1"), nullptr);
    // Only b is left under root.
    EXPECT_EQ(root.GetTransform().Children().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(), std::vector<Marker*>{&markB});
}

TEST(TransformTest, ChildFollowsParentPoseAndKeepsWorldPoseWhenReparented) {
    Scene scene;
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& child = scene.CreateObject("child", &parent);
    parent.GetTransform().SetPosition({1, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    child.GetTransform().SetLocalPosition({0, 0, 1});

    // A quarter turn about y takes +z to +x.
    const glm::vec3 world = child.GetTransform().Position();
    // The local offset (0, 0, 1) turns into (1, 0, 0), and the parent's position (1, 0, 0) brings
    // x to 2.
    EXPECT_NEAR(world.x, 2.0f, 1e-5f);
    EXPECT_NEAR(world.z, 0.0f, 1e-5f);

    // The world pose is kept here, so the quarter turn that came from the parent must become the
    // child's own.
    child.GetTransform().SetParent(nullptr);
    EXPECT_NEAR(child.GetTransform().Position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(child.GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(scene.Roots().size(), 2u);
}

TEST(TransformTest, TranslateAndRotateInOwnOrWorldAxes) {
    Scene scene;
    Transform& t = scene.CreateObject("t").GetTransform();
    t.SetEulerAngles({0, 90, 0});
    // The object's own +z points along world +x after the quarter turn, so this step changes x,
    // while the next one, in world axes, changes z.
    t.Translate({0, 0, 1}, Space::Self);
    EXPECT_NEAR(t.Position().x, 1.0f, 1e-5f);
    t.Translate({0, 0, 1}, Space::World);
    EXPECT_NEAR(t.Position().z, 1.0f, 1e-5f);

    t.Rotate({90, 0, 0}, Space::Self);
    // A turn about its own x axis tips the forward axis downward.
    EXPECT_NEAR(t.Forward().y, -1.0f, 1e-5f);

    Transform& u = scene.CreateObject("u").GetTransform();
    u.SetEulerAngles({0, 90, 0});
    u.Rotate({90, 0, 0}, Space::World);
    // Forward is +x, which a turn about the world x axis leaves alone.
    EXPECT_NEAR(u.Forward().x, 1.0f, 1e-5f);
    // Up was still +y after the first turn, and the quarter turn about world x takes it to +z.
    EXPECT_NEAR(u.Up().z, 1.0f, 1e-5f);
}

} // namespace
} // namespace engine
