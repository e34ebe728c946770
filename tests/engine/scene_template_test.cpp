/*
 * Loads a fixture scene built from nested templates and checks how instances are put together:
 * which overrides win, how components and children merge, and where relative reference paths
 * start. The last two tests make copies of a template while the scene is live and expect the same
 * rules, except that a missing absolute target is logged instead of failing the copy. Objects are
 * found by path, and reference fields are compared by address, which proves that each copy points
 * at its own objects.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/scene/scene_loader.h"
#include "scene_test_components.h"

namespace engine {
namespace {

using scene_test::Probe;
using scene_test::Recorder;

// A std::string, unlike a plain literal, can be joined with + to build the log message expected in
// the last test.
const std::string kFixture = TF_SOURCE_DIR "/tests/fixtures/scenes/templates.json";

// Gives direct children only, in transform order, so a test can check names and order in one
// comparison.
std::vector<std::string> ChildNames(const SceneObject& object) {
    std::vector<std::string> names;
    for (const Transform* child : object.GetTransform().Children()) {
        names.push_back(child->Owner().Name());
    }
    return names;
}

class SceneTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_test::RegisterTestComponents(registry);
        SceneLoad load = LoadScene(kFixture, registry);
        ASSERT_TRUE(load) << ::testing::PrintToString(load.errors);
        scene = std::move(load.scene);
    }

    // On a wrong path this records a failure that does not stop the test and returns a new, empty
    // object, so the caller always gets a valid reference.
    SceneObject& At(std::string_view path) {
        SceneObject* object = scene->FindByPath(path);
        if (!object) {
            ADD_FAILURE() << "no object " << path;
            return scene->CreateObject("missing");
        }
        return *object;
    }
    // Keeps component order, which matters where an object carries two Probes.
    std::vector<Probe*> ProbesAt(std::string_view path) { return At(path).GetComponents<Probe>(); }
    // Null if the object has no Probe; with several, the first one.
    Probe* FirstProbe(std::string_view path) { return At(path).GetComponent<Probe>(); }

    ComponentRegistry registry;
    std::unique_ptr<Scene> scene;
};

TEST_F(SceneTemplateTest, AnInstanceOverridesTheRootAndMergesComponentsByTypeInOrder) {
    SceneObject& keeper = At("Table/Goalkeeper");
    EXPECT_EQ(keeper.Tag(), "PlayerRod");
    const std::vector<Probe*> probes = keeper.GetComponents<Probe>();
    ASSERT_EQ(probes.size(), 2u) << "the second Probe entry has no template Probe to merge into";
    EXPECT_EQ(probes[0]->label, "keeper");
    EXPECT_EQ(probes[0]->partners, (std::vector<Probe*>{FirstProbe("Table/Goalkeeper/Man1"),
                                                        FirstProbe("Table/Goalkeeper/Man2")}))
        << "fields the instance does not give stay the template's";
    EXPECT_EQ(probes[1]->label, "default");
    EXPECT_NE(keeper.GetComponent<Recorder>(), nullptr);
    // Two Probes and a Recorder: an entry that was merged adds no component of its own.
    EXPECT_EQ(keeper.Components().size(), 3u);
}

TEST_F(SceneTemplateTest, ChildrenMergeByNameAndNewNamesAreAdded) {
    // The template's children keep their places at the front, and the names only the instance
    // gives follow them.
    EXPECT_EQ(ChildNames(At("Table/Goalkeeper")),
              (std::vector<std::string>{"Man1", "Man2", "Man3", "Extra"}));

    const std::vector<Probe*> man1 = ProbesAt("Table/Goalkeeper/Man1");
    // Entries of the same type pair up by position: the first Probe keeps the label "figure",
    // while the changed label lands on the second.
    ASSERT_EQ(man1.size(), 2u);
    EXPECT_FALSE(man1[0]->Enabled());
    EXPECT_EQ(man1[0]->label, "figure");
    EXPECT_EQ(man1[0]->count, 1);
    EXPECT_EQ(man1[1]->label, "changed second");
    // Overriding Man1 does not drop the children it got from its own template.
    EXPECT_EQ(At("Table/Goalkeeper/Man1/Foot").Tag(), "Foot");
    EXPECT_EQ(At("Table/Goalkeeper/Man1/Foot").GetTransform().LocalPosition(),
              glm::vec3(0, -0.05f, 0));
}

// Overrides are applied through two levels here: a figure's values, then those the rod gives for
// that figure.
TEST_F(SceneTemplateTest, NestedTemplatesTakeTheirParentTemplatesOverrides) {
    SceneObject& man2 = At("Table/Goalkeeper/Man2");
    EXPECT_EQ(man2.Tag(), "PlayerLittleMan");
    EXPECT_EQ(man2.GetTransform().LocalPosition(), glm::vec3(0, 0, 0.2f))
        << "the rod's position for its figure replaces the figure's own";
    // The count is the rod's override and the label is still the figure's, so an override replaces
    // single fields and not the whole component.
    EXPECT_EQ(FirstProbe("Table/Goalkeeper/Man2")->count, 2);
    EXPECT_EQ(FirstProbe("Table/Goalkeeper/Man2")->label, "figure");

    SceneObject& heavy = At("Table/HeavyRod");
    EXPECT_EQ(FirstProbe("Table/HeavyRod")->speed, 9.0f);
    EXPECT_EQ(FirstProbe("Table/HeavyRod")->label, "rod");
    EXPECT_EQ(ChildNames(heavy), (std::vector<std::string>{"Man1", "Man2"}));
}

// The same relative path is checked in several copies, each time against the object inside that
// copy. A path resolved only once for the template would make all the copies share one target.
TEST_F(SceneTemplateTest, RelativePathsStartAtTheCopyTheyWereWrittenFor) {
    // Written in Figure: its own copy's Foot.
    EXPECT_EQ(FirstProbe("Table/Goalkeeper/Man1")->target, &At("Table/Goalkeeper/Man1/Foot"));
    EXPECT_EQ(FirstProbe("Table/Goalkeeper/Man3")->target, &At("Table/Goalkeeper/Man3/Foot"));
    EXPECT_EQ(FirstProbe("Table/HeavyRod/Man1")->target, &At("Table/HeavyRod/Man1/Foot"));
    // Written in Rod as an override of its figure: relative to the rod.
    EXPECT_EQ(FirstProbe("Table/Goalkeeper/Man2")->target, &At("Table/Goalkeeper/Man1"));
    EXPECT_EQ(FirstProbe("Table/HeavyRod/Man2")->target, &At("Table/HeavyRod/Man1"));
    // Absolute paths name objects of the scene.
    EXPECT_EQ(FirstProbe("Table/Goalkeeper")->target, &At("Anchor"));
}

TEST_F(SceneTemplateTest, ARuntimeCopyIsBuiltByTheSameRules) {
    const SceneTemplate* rod = FirstProbe("Spawner")->spawn;
    ASSERT_NE(rod, nullptr);
    EXPECT_EQ(rod->Name(), "Rod");

    // The copy gets the template's name with "(Clone)" added, and the lookups below rely on that
    // to find its children.
    SceneObject* copy = scene->Instantiate(*rod, &At("Table"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Path(), "Table/Rod(Clone)");
    EXPECT_EQ(ChildNames(*copy), (std::vector<std::string>{"Man1", "Man2"}));
    const Probe* probe = copy->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->label, "rod");
    EXPECT_EQ(probe->partners, (std::vector<Probe*>{FirstProbe("Table/Rod(Clone)/Man1"),
                                                    FirstProbe("Table/Rod(Clone)/Man2")}));
    EXPECT_EQ(FirstProbe("Table/Rod(Clone)/Man2")->target, &At("Table/Rod(Clone)/Man1"));
    EXPECT_EQ(probe->target, &At("Anchor"));

    SceneObject* second = scene->Instantiate(*rod);
    ASSERT_NE(second, nullptr);
    // Indexing is fine here because the template fills partners with two entries, as checked above
    // for the first copy.
    EXPECT_NE(second->GetComponent<Probe>()->partners[0], probe->partners[0])
        << "each copy has objects of its own";
}

TEST_F(SceneTemplateTest, ARuntimeCopyWhoseAbsoluteTargetIsGoneIsBuiltWithTheFieldEmpty) {
    scene->Remove(At("Anchor"));
    // Remove takes effect only at the end of a frame, so without this Tick the Anchor would still
    // be found by the copy.
    scene->Tick(0.01f);
    // Created after the Tick, so it is in place just for the copy.
    LogCapture log;

    SceneObject* copy = scene->Instantiate(*FirstProbe("Spawner")->spawn);

    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Probe>()->target, nullptr);
    // The rest of the component is still filled in, so the lost target costs only that one field.
    EXPECT_EQ(copy->GetComponent<Probe>()->label, "rod");
    // Exactly one message is expected. It names the template, the scene file and the place in that
    // file where the path was written, so the fault can be traced from the log of a running
    // program.
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"copy of template Rod: " + kFixture +
                                       ": /templates/Rod/components/0/fields/target: no object "
                                       "at path \"Anchor\""});
}

} // namespace
} // namespace engine
