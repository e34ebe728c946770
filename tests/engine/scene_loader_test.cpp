/*
 * Loads scenes from JSON and checks what comes out. The fixture registers the test components,
 * loads one scene file and hands the result to each of its tests, which read back fields,
 * references, object order, properties and settings. One test loads the same file again in steps
 * and compares a dump of it with a dump of the fixture's scene. The last suite works without the
 * file and feeds in short JSON texts holding values at the ends of their ranges.
 */
#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/scene/scene_dump.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/template_store.h"
#include "scene_test_components.h"

namespace engine {
namespace {

using scene_test::Mood;
using scene_test::Probe;
using scene_test::Recorder;

// The macro has to expand to a string literal, because the compiler joins the two pieces into a
// single path.
const char* const kFixture = TF_SOURCE_DIR "/tests/fixtures/scenes/all_fields.json";

class SceneLoaderTest : public ::testing::Test {
protected:
    // Registration comes before the load because the file names component types, such as Probe,
    // that the registry must already know.
    void SetUp() override {
        scene_test::RegisterTestComponents(registry);
        SceneLoad load = LoadScene(kFixture, registry);
        // A fatal failure in SetUp makes gtest skip the test body, so a test never runs with the
        // scene pointer unset.
        ASSERT_TRUE(load) << ::testing::PrintToString(load.errors);
        scene = std::move(load.scene);
    }

    // The path must name an object that carries a Probe. The checks are EXPECT because the ASSERT
    // macros return without a value, which a function returning a reference can't do.
    Probe& ProbeAt(std::string_view path) {
        SceneObject* object = scene->FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        Probe* probe = object ? object->GetComponent<Probe>() : nullptr;
        EXPECT_NE(probe, nullptr) << path;
        return *probe;
    }

    // Members are destroyed in reverse order, so the scene goes before the registry it was loaded
    // with.
    ComponentRegistry registry;
    std::unique_ptr<Scene> scene;
};

TEST_F(SceneLoaderTest, SetsFieldsOfEveryKind) {
    const Probe& probe = ProbeAt("Table");
    EXPECT_FLOAT_EQ(probe.Weight(), 2.25f) << "a field reflected by the base class";
    EXPECT_TRUE(probe.flag);
    EXPECT_EQ(probe.count, -4);
    EXPECT_FLOAT_EQ(probe.speed, 3.0f);
    EXPECT_EQ(probe.label, "table");
    EXPECT_EQ(probe.offset, glm::vec2(0.5f, -0.5f));
    EXPECT_EQ(probe.direction, glm::vec3(1, 0, 0));
    EXPECT_EQ(probe.tint, Color(1, 0.5f, 0, 1)) << "alpha defaults to 1";
    EXPECT_EQ(probe.mood, Mood::Wild);
    EXPECT_EQ(probe.moods, (std::vector<Mood>{Mood::Nervous, Mood::Calm, Mood::Wild}))
        << "enumerations by name or number";
    EXPECT_EQ(probe.speeds, (std::vector<float>{0.25f, 4.0f}));
    EXPECT_EQ(probe.labels, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(probe.points, (std::vector<glm::vec3>{{1, 2, 3}, {4, 5, 6}}));
    // Without this check two null pointers would compare equal on the next line and hide a
    // template that was not found.
    ASSERT_NE(probe.spawn, nullptr);
    // The comparison is by address: the field points at the template held by the store, not at a
    // copy.
    EXPECT_EQ(probe.spawn, scene->FindSystem<TemplateStore>()->Find("Spark"));
    // Here the file gives an alpha of its own, so 0.5 must win over the default of 1 seen on the
    // Table.
    EXPECT_EQ(ProbeAt("Ball").tint, Color(0, 0, 1, 0.5f));
}

TEST_F(SceneLoaderTest, FieldsTheFileLeavesOutKeepTheirDefaults) {
    const Probe& probe = ProbeAt("Table/Rods/Striker");
    // A default-constructed Probe is the yardstick, so the test still holds when a default in the
    // class changes.
    const Probe fresh;
    EXPECT_EQ(probe.Weight(), fresh.Weight());
    EXPECT_EQ(probe.count, fresh.count);
    EXPECT_EQ(probe.speed, fresh.speed);
    EXPECT_EQ(probe.label, fresh.label);
    EXPECT_EQ(probe.direction, fresh.direction);
    EXPECT_EQ(probe.tint, fresh.tint);
    EXPECT_EQ(probe.target, nullptr);
    EXPECT_TRUE(probe.onClick.Calls().empty());
}

TEST_F(SceneLoaderTest, ReferencesResolveToObjectsAndComponents) {
    const Probe& probe = ProbeAt("Table");
    EXPECT_EQ(probe.target, scene->FindByPath("Table/Rods/Striker"));
    EXPECT_EQ(probe.partner, &ProbeAt("Ball")) << "a reference to an object named later";
    // The null entry keeps its place in the middle: the list must have three elements, not two.
    EXPECT_EQ(probe.partners,
              (std::vector<Probe*>{&ProbeAt("Ball"), nullptr, &ProbeAt("Table/Rods/Striker")}));
    EXPECT_EQ(ProbeAt("Ball").target, scene->FindByPath("Table/Rods"))
        << "outside a template a relative path starts at the scene root";
}

TEST_F(SceneLoaderTest, ObjectsAndComponentsKeepTheFileOrderAndProperties) {
    std::vector<std::string> paths;
    for (const SceneObject* object : scene->AllObjects()) {
        paths.push_back(object->Path());
    }
    // The order is depth first, with a parent before its children, so Ball, the second root, comes
    // after the whole subtree of Table.
    EXPECT_EQ(paths, (std::vector<std::string>{"Table", "Table/Rods", "Table/Rods/Goalkeeper",
                                               "Table/Rods/Striker", "Ball"}));

    const SceneObject& table = *scene->FindByPath("Table");
    // The size is asserted first because the lines below index elements 0 and 1.
    ASSERT_EQ(table.Components().size(), 2u);
    EXPECT_NE(dynamic_cast<Probe*>(table.Components()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<Recorder*>(table.Components()[1].get()), nullptr);
    EXPECT_TRUE(table.Components()[0]->Enabled());
    EXPECT_FALSE(table.Components()[1]->Enabled());

    EXPECT_EQ(table.Tag(), "FootballTable");
    EXPECT_EQ(table.Layer(), 3);
    EXPECT_EQ(table.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    // The angles are compared axis by axis within 1e-3, while position and scale must match
    // exactly.
    EXPECT_TRUE(glm::all(
        glm::epsilonEqual(table.GetTransform().LocalEulerAngles(), glm::vec3(0, 90, 0), 1e-3f)));
    EXPECT_EQ(table.GetTransform().LocalScale(), glm::vec3(2, 2, 2));
    EXPECT_FALSE(scene->FindByPath("Table/Rods/Goalkeeper")->ActiveSelf());
    EXPECT_TRUE(scene->FindByPath("Table/Rods/Striker")->ActiveSelf());

    EXPECT_FLOAT_EQ(scene->Settings().physicsStep, 0.02f);
    EXPECT_FLOAT_EQ(scene->Settings().maxFrameTime, 0.1f);
}

TEST_F(SceneLoaderTest, TheLoadedSceneIsCurrentAndNotYetStarted) {
    EXPECT_EQ(Scene::Current(), scene.get());
    // Loading alone starts no component; the first Tick does.
    EXPECT_FALSE(ProbeAt("Table").Started());
    scene->Tick(0.02f);
    EXPECT_TRUE(ProbeAt("Table").Started());
}

// The page loads its table a piece at a time, with its own work between the pieces.
TEST_F(SceneLoaderTest, ALoadInPiecesBuildsTheSceneOfAWholeLoad) {
    // The scene of the whole load stays alive beside the second one, so the check of the current
    // scene below also shows that a newer load takes over.
    const Json whole = DumpScene(*scene, registry);
    SceneLoading loading(std::filesystem::path(kFixture), registry);
    // The count starts at 1 because the Step that returns false ends the loop uncounted: three
    // true results and one false make 4 pieces.
    int pieces = 1;
    while (loading.Step()) {
        ++pieces;
    }
    SceneLoad load = loading.Take();
    ASSERT_TRUE(load) << ::testing::PrintToString(load.errors);
    EXPECT_EQ(DumpScene(*load.scene, registry), whole);
    EXPECT_EQ(Scene::Current(), load.scene.get());
    // At least a piece for each object built and each component's fields.
    std::size_t parts = 0;
    for (const SceneObject* object : load.scene->AllObjects()) {
        // One for the object and one for each component: Table, with its two components, adds 3.
        parts += 1 + object->Components().size();
    }
    EXPECT_GT(static_cast<std::size_t>(pieces), parts);
}

// The ends of each range are values a scene may use; just past them is an error
// (scene_errors_test).
TEST(SceneLimitsTest, TheEndsOfEachRangeLoad) {
    ComponentRegistry registry;
    scene_test::RegisterTestComponents(registry);
    // The texts cover the largest and smallest steps, a frame limit equal to the step, scales of
    // both signs, both ends of a 32-bit count, and tints of zeros and ones.
    for (const std::string text : {
             R"({"settings": {"physicsStep": 0.1, "maxFrameTime": 1}})",
             R"({"settings": {"physicsStep": 0.001, "maxFrameTime": 0.001}})",
             R"({"objects": [{"name": "A", "scale": [0.001, -1000, 1000], "components": [
                 {"type": "Probe", "fields": {"count": -2147483648, "tint": [0, 0, 0, 1]}}]}]})",
             R"({"objects": [{"name": "A", "components": [
                 {"type": "Probe", "fields": {"count": 2147483647, "tint": [1, 1, 1, 0]}}]}]})",
         }) {
        const SceneLoad load = LoadSceneFromString(text, "scene.json", registry);
        EXPECT_TRUE(load) << text << "\n" << ::testing::PrintToString(load.errors);
    }
}

} // namespace
} // namespace engine
