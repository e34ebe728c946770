/*
 * Checks the JSON dump of a live scene: its field format, object order, world poses and handling
 * of removed objects, and that it can be written to a file. Scenes come from a fixture file or
 * from inline text, are changed or ticked where a test needs it, and are then dumped and compared
 * with expected JSON. One test feeds dumped fields back through the loader, which ties the dump
 * format to the scene file format.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/scene/scene_dump.h"
#include "engine/scene/scene_loader.h"
#include "scene_test_components.h"

namespace engine::scene_dump_test {

// A component type the registry does not know.
struct Unlisted : Component {};

namespace {

// The source directory is joined in at compile time, so the test finds its fixture from whatever
// directory it is run.
const char* const kFixture = TF_SOURCE_DIR "/tests/fixtures/scenes/all_fields.json";

Json ReadJson(const std::string& path) {
    std::ifstream file(path);
    return Json::parse(file);
}

// The result points into the given dump, so the dump has to be a variable that lives longer than
// the pointer. A missing path records a failure and gives null.
const Json* DumpedObject(const Json& dump, std::string_view path) {
    for (const Json& object : dump["objects"]) {
        if (object["path"] == path) {
            return &object;
        }
    }
    ADD_FAILURE() << "no object " << path << " in the dump";
    return nullptr;
}

class SceneDumpTest : public ::testing::Test {
protected:
    void SetUp() override { scene_test::RegisterTestComponents(registry); }

    // Reports load errors without stopping, since a function that returns a value cannot use
    // ASSERT; callers check for null themselves.
    std::unique_ptr<Scene> Load(const std::string& text) {
        SceneLoad load = LoadSceneFromString(text, "scene.json", registry);
        EXPECT_TRUE(load) << ::testing::PrintToString(load.errors);
        return std::move(load.scene);
    }

    ComponentRegistry registry;
};

TEST_F(SceneDumpTest, FieldsAreWrittenInTheSceneFileForm) {
    SceneLoad load = LoadScene(kFixture, registry);
    ASSERT_TRUE(load);
    // One hit makes the counter differ from zero, so the dump must show live state and not just
    // what the file said.
    load.scene->FindByPath("Table")->GetComponent<scene_test::Probe>()->Hit();

    const Json dump = DumpScene(*load.scene, registry);

    const Json* table = DumpedObject(dump, "Table");
    ASSERT_NE(table, nullptr);
    const Json& probe = (*table)["components"][0];
    EXPECT_EQ(probe["type"], "Probe");
    EXPECT_EQ(probe["enabled"], true);
    // Enums appear by name, object references by path, an empty slot in a list as null and an
    // unbound event as an empty list. The fractions used are exact in binary, so they compare
    // equal without a tolerance.
    EXPECT_EQ(probe["fields"], Json::parse(R"({
        "weight": 2.25, "flag": true, "count": -4, "speed": 3, "label": "table",
        "offset": [0.5, -0.5], "direction": [1, 0, 0], "tint": [1, 0.5, 0, 1],
        "mood": "Wild", "moods": ["Nervous", "Calm", "Wild"], "speeds": [0.25, 4],
        "labels": ["a", "b"], "points": [[1, 2, 3], [4, 5, 6]],
        "target": "Table/Rods/Striker", "partner": "Ball",
        "partners": ["Ball", null, "Table/Rods/Striker"], "spawn": "Spark", "onClick": [],
        "hits": 1})"));
    EXPECT_EQ((*table)["components"][1],
              Json::parse(R"({"type": "Recorder", "enabled": false, "fields": {}})"));
    EXPECT_EQ(DumpedObject(dump, "Ball")->at("components")[0]["fields"]["target"], "Table/Rods")
        << "relative paths are written as absolute ones";
}

TEST_F(SceneDumpTest, DumpedFieldsLoadBackToTheSameScene) {
    SceneLoad load = LoadScene(kFixture, registry);
    ASSERT_TRUE(load);
    const Json dump = DumpScene(*load.scene, registry);

    // Give every component the dumped values in place of the file's own.
    Json file = ReadJson(kFixture);
    // The hit counter appears in the dump but is left out of what is loaded back. The parameter is
    // a copy, so the dump itself stays whole for the final comparison.
    const auto settable = [](Json fields) {
        fields.erase("hits");
        return fields;
    };
    // These indexes follow the order of objects in the fixture: Table first with the striker as
    // second child of its first child, then Ball. Reordering the fixture means changing them.
    file["objects"][0]["components"][0]["fields"] =
        settable(DumpedObject(dump, "Table")->at("components")[0]["fields"]);
    file["objects"][0]["children"][0]["children"][1]["components"][0]["fields"] =
        settable(DumpedObject(dump, "Table/Rods/Striker")->at("components")[0]["fields"]);
    file["objects"][1]["components"][0]["fields"] =
        settable(DumpedObject(dump, "Ball")->at("components")[0]["fields"]);
    const std::unique_ptr<Scene> reloaded = Load(file.dump());
    ASSERT_NE(reloaded, nullptr);

    // Comparing dumps covers poses, time and frame as well; neither scene has been ticked, so
    // those agree.
    EXPECT_EQ(DumpScene(*reloaded, registry), dump);
}

TEST_F(SceneDumpTest, ObjectsAreListedInSceneOrderWithTheirWorldPose) {
    const std::unique_ptr<Scene> scene = Load(R"({"objects": [
        {"name": "Table", "tag": "FootballTable", "layer": 2, "position": [1, 2, 3],
         "rotation": [0, 90, 0], "children": [
            {"name": "Rod", "position": [1, 0, 0], "active": true,
             "children": [{"name": "Man"}]}]},
        {"name": "Hidden", "active": false, "children": [{"name": "Inside"}]}]})");
    ASSERT_NE(scene, nullptr);
    // Added in code because the registry does not know this type, so a scene file could not name
    // it.
    scene->FindByPath("Table/Rod")->AddComponent<Unlisted>();
    scene->Tick(0.02f);
    scene->Tick(0.02f);

    const Json dump = DumpScene(*scene, registry);

    // The exact check ties the dump to the scene's clock, and the tolerance below allows for
    // rounding in adding 0.02 twice.
    EXPECT_EQ(dump["time"], scene->GetTime().time);
    EXPECT_NEAR(dump["time"].get<double>(), 0.04, 1e-6);
    EXPECT_EQ(dump["frame"], 2);
    std::vector<std::string> paths;
    for (const Json& object : dump["objects"]) {
        paths.push_back(object["path"]);
    }
    // A parent comes before its children, and a whole branch before the next root object.
    EXPECT_EQ(paths, (std::vector<std::string>{"Table", "Table/Rod", "Table/Rod/Man", "Hidden",
                                               "Hidden/Inside"}));
    const Json& rod = *DumpedObject(dump, "Table/Rod");
    EXPECT_EQ(rod["name"], "Rod");
    EXPECT_EQ(rod["tag"], "");
    EXPECT_EQ(rod["layer"], 0);
    EXPECT_EQ(rod["active"], true);
    // Turning +90 about y takes +x to -z.
    for (int i = 0; i < 3; ++i) {
        // The rod's local (1, 0, 0) turns into (0, 0, -1), and adding the table's (1, 2, 3) gives
        // (1, 2, 2). Its rotation is inherited from the table.
        EXPECT_NEAR(rod["position"][i].get<double>(), (std::vector<double>{1, 2, 2})[i], 1e-5);
        EXPECT_NEAR(rod["rotation"][i].get<double>(), (std::vector<double>{0, 90, 0})[i], 1e-3);
    }
    EXPECT_EQ(rod["components"], Json::parse(R"([{"type": "engine::scene_dump_test::Unlisted"}])"))
        << "an unregistered type is listed by type only";
    EXPECT_EQ(DumpedObject(dump, "Table")->at("tag"), "FootballTable");
    EXPECT_EQ(DumpedObject(dump, "Hidden/Inside")->at("active"), false)
        << "active in the hierarchy, not only itself";
}

TEST_F(SceneDumpTest, ReferencesAndBindingsToRemovedObjectsAreMarkedDestroyed) {
    const std::unique_ptr<Scene> scene = Load(R"({"objects": [
        {"name": "Button", "components": [{"type": "Probe", "fields": {
            "target": "Gone", "partner": "Gone", "onClick": [
                {"target": "Gone", "component": "Probe", "operation": "Hit"},
                {"target": "Stays", "component": "Recorder", "operation": "AddFloat",
                 "argument": 0.1}]}}]},
        {"name": "Gone", "components": [{"type": "Probe"}]},
        {"name": "Stays", "components": [{"type": "Recorder"}]}]})");
    ASSERT_NE(scene, nullptr);
    scene->Remove(*scene->FindByPath("Gone"));
    // The tick lets the removal take effect before the dump is made.
    scene->Tick(0.01f);

    // Copies the fields out, because the dump they come from is a temporary that ends with this
    // statement.
    const Json fields = DumpScene(*scene, registry)["objects"][0]["components"][0]["fields"];

    EXPECT_EQ(fields["target"], "(destroyed)");
    EXPECT_EQ(fields["partner"], "(destroyed)");
    // The custom delimiter is needed because the text contains a closing parenthesis followed by a
    // quote, which would end a plain raw string. The value 0.1 is not exact as a float, so the
    // dump has to write it in short form instead of as 0.10000000149.
    EXPECT_EQ(fields["onClick"], Json::parse(R"json([
        {"target": "(destroyed)", "component": "Probe", "operation": "Hit"},
        {"target": "Stays", "component": "Recorder", "operation": "AddFloat", "argument": 0.1}])json"));
}

TEST_F(SceneDumpTest, TheDumpIsWrittenToAFileOrTheFailureReturned) {
    const std::unique_ptr<Scene> scene =
        Load(R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]}]})");
    ASSERT_NE(scene, nullptr);
    const std::string path = ::testing::TempDir() + "scene_dump_test.json";

    ASSERT_TRUE(WriteSceneDump(*scene, registry, path));
    // Reading the file back proves that it is complete and valid JSON, equal to a dump made in
    // memory.
    EXPECT_EQ(ReadJson(path), DumpScene(*scene, registry));

    LogCapture log;
    // The caller reports the failure, once.
    for (const std::string& unwritable :
         {::testing::TempDir() + "no_such_dir/dump.json", std::string("/dev/full")}) {
        EXPECT_FALSE(WriteSceneDump(*scene, registry, unwritable)) << unwritable;
    }
    EXPECT_TRUE(log.Texts().empty());
}

} // namespace
} // namespace engine::scene_dump_test
