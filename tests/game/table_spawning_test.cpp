/*
 * Tests how the spawner brings a football table into a scene, refuses a second one, removes the
 * one that stands and swaps it for another. Each test builds a small scene from JSON text, lets
 * one frame run so that the spawner starts, then calls the spawner directly. The outcome is read
 * from tagged objects, clone names and the captured log. Frames matter throughout: a destroyed
 * table still counts until the frame ends, so many checks come only after a frame has run.
 */
#include <string>

#include "game/control/touch_manager.h"
#include "game/match/score_manager.h"
#include "game/match/shaker.h"
#include "game/setup/spawn_script.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

// Three small tables (the third in no field of the spawner), a stand-alone camera and the spawner;
// spawnTableOnStart and an already present table are the test's choice.
std::string SpawnScene(bool spawnOnStart, bool tableInScene = false) {
    // The optional table entry brings its own trailing comma, so the object list stays valid JSON
    // with or without it. The "Table" template has a position and a turn of its own, so that a
    // test can tell whether a load keeps or resets them.
    return std::string(R"({
        "templates": {
            "Table": {"tag": "FootballTable", "position": [1, 2, 3], "rotation": [0, 40, 0],
                      "children": [{"name": "Top"}]},
            "OtherTable": {"tag": "FootballTable", "children": [{"name": "OtherTop"}]},
            "ThirdTable": {"template": "OtherTable"},
            "Camera": {"position": [0, 2, -0.3], "rotation": [77, 0, 0],
                       "components": [{"type": "Camera"}]}
        },
        "objects": [)") +
           (tableInScene ? R"({"template": "Table"},)" : "") + R"(
            {"name": "Spawner", "components": [{"type": "SpawnScript", "fields": {
                "spawnTableOnStart": )" +
           (spawnOnStart ? "true" : "false") + R"(,
                "GenericFootballTable": "Table", "RedFootballTable": "OtherTable",
                "UnlitFootballTable": null, "Camera": "Camera", "MultiPlayerTable": null}}]}
        ]
    })";
}

class TableSpawningTest : public GameTest {
protected:
    // The frame lets the spawner's start run, so its messages are already in the log on return;
    // tests that look only at later messages clear the log first.
    void Open(bool spawnOnStart, bool tableInScene = false) {
        ASSERT_NO_FATAL_FAILURE(LoadText(SpawnScene(spawnOnStart, tableInScene)));
        Frame();
    }
    SpawnScript& Spawner() { return Get<SpawnScript>("Spawner"); }
    // Counts by tag, not by name, so a clone of whichever table template was loaded is included.
    int Tables() { return static_cast<int>(scene->FindAllWithTag("FootballTable").size()); }
};

TEST_F(TableSpawningTest, WithoutSpawnOnStartNoTableExistsAndNothingIsLogged) {
    Open(false);
    // Extra frames give a late load the chance to show itself.
    Frames(3);
    EXPECT_EQ(Tables(), 0);
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
}

TEST_F(TableSpawningTest, SpawnOnStartCopiesTheGenericTableAtTheOriginWithoutRotation) {
    Open(true);
    ASSERT_EQ(Tables(), 1);
    const engine::SceneObject& table = *scene->FindWithTag("FootballTable");
    EXPECT_EQ(table.Name(), "Table(Clone)");
    // The template stands at (1, 2, 3) and is turned by 40 degrees, so zeros here mean that the
    // load replaced its pose.
    EXPECT_EQ(table.GetTransform().Position(), glm::vec3(0.0f));
    EXPECT_NEAR(table.GetTransform().EulerAngles().y, 0.0f, 1e-4f);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"SpawnerStart table loaded"});
}

// The start message follows the load even when the load was refused.
TEST_F(TableSpawningTest, SpawnOnStartBesideALoadedTableWarnsAndStillLogsTheStart) {
    Open(true, true);
    EXPECT_EQ(Tables(), 1);
    // The refusal names the generic template, "Table", and comes before the start message.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"SpawnerERROR: Table is already loaded",
                                                     "SpawnerStart table loaded"}));
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
}

TEST_F(TableSpawningTest, ASecondLoadIsRefusedWhateverTheTemplateAndLeavesTheTable) {
    Open(true);
    const engine::SceneObject* table = scene->FindWithTag("FootballTable");
    log.Clear();
    // One request goes through a field and one by name; both meet the same refusal. The message
    // names the table asked for, not the one in place: "OtherTable" while a "Table" stands.
    Spawner().LoadTable(Spawner().RedFootballTable);
    Spawner().LoadTable(std::string("Table"));
    Frame();
    EXPECT_EQ(Tables(), 1);
    // A count of one would also fit a swap, so the object itself is compared.
    EXPECT_EQ(scene->FindWithTag("FootballTable"), table);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"SpawnerERROR: OtherTable is already loaded",
                                                     "SpawnerERROR: Table is already loaded"}));
}

TEST_F(TableSpawningTest, DestroyPutsTheCameraInTheTablesPlaceAndALoadRemovesIt) {
    Open(true);
    Spawner().DestroyTable();
    Frame();
    EXPECT_EQ(Tables(), 0);
    const engine::SceneObject* camera = scene->Find("Camera(Clone)");
    ASSERT_NE(camera, nullptr);
    // Unlike a table, the camera keeps the pose of its template.
    EXPECT_EQ(camera->GetTransform().Position(), glm::vec3(0.0f, 2.0f, -0.3f));
    EXPECT_NEAR(camera->GetTransform().EulerAngles().x, 77.0f, 1e-3f);

    Spawner().LoadTable(Spawner().RedFootballTable);
    Frame();
    EXPECT_EQ(Tables(), 1);
    // The red field holds "OtherTable"; finding its child shows that the right template was
    // copied, children included.
    EXPECT_NE(scene->FindByPath("OtherTable(Clone)/OtherTop"), nullptr);
    EXPECT_EQ(scene->Find("Camera(Clone)"), nullptr);
}

// Removal takes effect at the end of the frame, so the old table still stands in the way.
TEST_F(TableSpawningTest, DestroyThenLoadInOneFrameIsRefusedAndTheLoadWorksAFrameLater) {
    Open(true);
    log.Clear();
    Spawner().DestroyTable();
    Spawner().LoadTable(Spawner().RedFootballTable);
    Frame();
    EXPECT_EQ(Tables(), 0);
    EXPECT_TRUE(log.Contains("SpawnerERROR: OtherTable is already loaded"));
    // The refused load leaves the camera that the removal made.
    EXPECT_NE(scene->Find("Camera(Clone)"), nullptr);

    Spawner().LoadTable(Spawner().RedFootballTable);
    Frame();
    EXPECT_EQ(Tables(), 1);
    EXPECT_EQ(scene->Find("Camera(Clone)"), nullptr);
}

TEST_F(TableSpawningTest, ChangeTableRemovesTheTableNowAndLoadsTheNamedOneAFrameLater) {
    Open(true);
    log.Clear();
    Get<SpawnScript>("Spawner").ChangeTable("OtherTable");
    Frame(); // the removal takes effect
    EXPECT_EQ(Tables(), 0);
    Frame();
    EXPECT_EQ(Tables(), 1);
    EXPECT_NE(scene->FindByPath("OtherTable(Clone)"), nullptr);
    EXPECT_EQ(scene->FindByPath("Table(Clone)"), nullptr);
    // One more frame, so that a camera removal requested during the loading frame has taken
    // effect.
    Frame();
    EXPECT_EQ(scene->Find("Camera(Clone)"), nullptr);
    // An empty log also shows that no load was tried while the old table still stood, since that
    // would have logged a refusal.
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
}

TEST_F(TableSpawningTest, DestroyWithoutATableLogsAndMakesNoCamera) {
    Open(false);
    Spawner().DestroyTable();
    Frame();
    EXPECT_EQ(scene->Find("Camera(Clone)"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Spawner table == null");
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Info);
}

// A template that is no table (its root is not tagged "FootballTable") is refused too.
TEST_F(TableSpawningTest, AnUnknownOrUnsetTemplateIsNamedInTheLogAndLoadsNothing) {
    Open(false);
    // Three ways to fail: a template without the table tag, a name that matches no template, and a
    // field set to null. The first two share one message; the null field has its own.
    Spawner().LoadTable(std::string("Camera"));
    Spawner().LoadTable(std::string("Tabel"));
    Spawner().LoadTable(Spawner().UnlitFootballTable);
    Frame();
    EXPECT_EQ(Tables(), 0);
    EXPECT_EQ(scene->Find("Camera(Clone)"), nullptr);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Spawner no table template named \"Camera\"",
                                                     "Spawner no table template named \"Tabel\"",
                                                     "Spawner no table template set"}));
}

// A table variant is its template alone: the spawner finds it by name.
TEST_F(TableSpawningTest, ATableTemplateInNoFieldLoadsByItsName) {
    Open(false);
    Spawner().LoadTable(std::string("ThirdTable"));
    Frame();
    EXPECT_EQ(Tables(), 1);
    // "ThirdTable" only refers to "OtherTable", so the tag and the child come from there while the
    // clone takes the name "ThirdTable".
    EXPECT_NE(scene->FindByPath("ThirdTable(Clone)/OtherTop"), nullptr);
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
}

// A match cut off leaves rods touchable and the shake menu open; the new table starts at
// its start screen, and levels won stay won.
TEST_F(TableSpawningTest, ANewTableStartsWithTheClassWideFlagsOfAStartScreen) {
    Open(false);
    // Both flags are set to the opposite of what is expected below, so the checks pass only if the
    // load changes them.
    TouchManager::areRodsTouchable = true;
    Shaker::isSubmenuAppearenceBlocked = false;
    ScoreManager::numberOfBeatedLevels = 2;
    Spawner().LoadTable(Spawner().GenericFootballTable);
    // No frame runs in between, so the flags must be reset before the load returns.
    EXPECT_FALSE(TouchManager::areRodsTouchable);
    EXPECT_TRUE(Shaker::isSubmenuAppearenceBlocked);
    EXPECT_EQ(ScoreManager::numberOfBeatedLevels, 2);
}

} // namespace
} // namespace game::testing
