#include <algorithm>
#include <functional>

#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/play/little_man_script.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

using engine::LogLevel;
using Lines = std::vector<std::string>;

class ShippedTableInit : public GameTest {};

// The shipped table brings itself up with nothing missing; its ball waits idle for the
// first game start.
TEST_F(ShippedTableInit, InitializesCompletelyAndWaitsWithAnIdleBall) {
    ASSERT_NO_FATAL_FAILURE(Load(kShippedScene));
    Frame();
    // Tests synthesize no music, so the menu's tune cannot start; the headless device
    // notes that the scene keeps the screen awake.
    EXPECT_EQ(log.Texts(), (Lines{"StartLevel has no audio clip \"musicStartLevel\"",
                                  "Keeping the screen awake"}));
    EXPECT_TRUE(Get<engine::Rigidbody>("FootballTable/Ball").IsKinematic());
    EXPECT_FALSE(Get<engine::Renderer>("FootballTable/Ball").Visible());
    EXPECT_EQ(Dumped("FootballTable/Ball", "BallAudioScript", "audioSourceThrowIn"),
              "FootballTable/Sounds/AudioSourceThrowIn");
}

// A ball off a wall lets every figure of the table catch again, so each wall knows them all.
TEST_F(ShippedTableInit, EveryWallKnowsEveryFigureOfTheTable) {
    ASSERT_NO_FATAL_FAILURE(Load(kShippedScene));
    Frame();
    const std::size_t figures =
        Object("FootballTable").GetComponentsInChildren<LittleManScript>().size();
    ASSERT_GT(figures, 0u);
    const std::vector<engine::SceneObject*> walls = scene->FindAllWithTag("Wall");
    ASSERT_FALSE(walls.empty());
    for (const engine::SceneObject* wall : walls) {
        EXPECT_EQ(Dumped(wall->Path(), "WallScript", "littleManScript").size(), figures)
            << wall->Path();
    }
}

// Each table of a scene brings up and binds its own rods, not another's.
TEST_F(GameTest, ATableBringsUpOnlyItsOwnRods) {
    engine::Json file = ReadSceneFile(kFixtures + "small_table.json");
    engine::Json second = file["objects"][0];
    second["name"] = "Table2";
    file["objects"].push_back(second);
    ASSERT_NO_FATAL_FAILURE(LoadText(file.dump()));
    Frame();
    for (const char* table : {"Table", "Table2"}) {
        for (const char* list : {"playerRods", "opponentRods"}) {
            const engine::Json rods = Dumped(table, "InitializationComponent", list);
            ASSERT_FALSE(rods.empty()) << table << " " << list;
            for (const engine::Json& rod : rods) {
                EXPECT_EQ(rod.get<std::string>().rfind(std::string(table) + "/", 0), 0u)
                    << table << " " << list << ": " << rod;
            }
        }
        for (const char* list : {"rodArray", "oppRodArray"}) {
            for (const engine::Json& rod : Dumped(table, "TouchManager", list)) {
                EXPECT_EQ(rod.get<std::string>().rfind(std::string(table) + "/", 0), 0u)
                    << table << " " << list << ": " << rod;
            }
        }
    }
}

// The small fixture table has no walls and no camera restriction area; each case
// changes it a little more. Every tolerated absence is logged and the steps after it
// still run, so the last line is always the walls' one.
struct VariantCase {
    const char* name;
    std::function<void(engine::Json& table)> change;
    Lines lines;
};

class TableVariantTest : public GameTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(TableVariantTest, LogsWhatItToleratesAndGoesOn) {
    engine::Json file = ReadSceneFile(kFixtures + "small_table.json");
    GetParam().change(file["objects"][0]);
    ASSERT_NO_FATAL_FAILURE(LoadText(file.dump()));
    Frame();
    EXPECT_EQ(log.Texts(), GetParam().lines);
    // The ball's set-up ran: it waits hidden.
    EXPECT_FALSE(Get<engine::Renderer>("Table/Ball").Visible());
}

const char* const kNoRestriction = "Table no Camera Restriction Area Object found";
const char* const kNoWall = "No Object with Tag 'Wall' found";

void RemoveComponent(engine::Json& object, std::string_view type) {
    engine::Json& components = object["components"];
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i]["type"] == type) {
            components.erase(i);
            return;
        }
    }
    ADD_FAILURE() << "no " << type;
}

void AddObject(engine::Json& parent, engine::Json object) {
    parent["children"].push_back(std::move(object));
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, TableVariantTest,
    ::testing::Values(
        VariantCase{"AsGiven", [](engine::Json&) {}, {kNoRestriction, kNoWall}},
        VariantCase{"NoScoreManager",
                    [](engine::Json& table) { RemoveComponent(table, "ScoreManager"); },
                    {"Table no ScoreManager attached", kNoRestriction, kNoWall}},
        VariantCase{"CubeWithoutScoreCube",
                    [](engine::Json& table) {
                        AddObject(table, {{"name", "Cube"}, {"tag", "LittleBlueCube"}});
                    },
                    {"Table ScoreManager Initialization failed or there may be no red or "
                     "blue cubes",
                     kNoRestriction, kNoWall}},
        VariantCase{"OpponentRodWithoutBallControlOrPole",
                    [](engine::Json& table) {
                        engine::Json& rod = ChildNamed(table, "OppMidfield");
                        rod["template"] = "BareRod";
                        rod["components"] = {{{"type", "AiRod"}}};
                    },
                    {"OppMidfield has no CatchAndShoot Component",
                     "OppMidfield has no PoleColorComponent in Children", kNoRestriction, kNoWall}},
        VariantCase{
            "NoThrowInSound",
            [](engine::Json& table) { ChildNamed(table, "AudioSourceThrowIn")["active"] = false; },
            {kNoRestriction, "Ball: AudioSource of \"AudioSourceThrowIn\" not found",
             "Table BallAudioScript().Initialize failed", kNoWall}},
        VariantCase{"OpponentsHandsMissAnAi",
                    [](engine::Json& table) {
                        table["components"].push_back({{"type", "opponentsHandsPositions"}});
                        RemoveComponent(ChildNamed(table, "OppMidfield"), "AiRod");
                    },
                    {kNoRestriction, "Table: AiRod of OppMidfield not found",
                     "Table opponentHandsPositions Initialize failed", kNoWall}}),
    [](const auto& info) { return std::string(info.param.name); });

class SmallTableInit : public GameTest {
protected:
    void SetUp() override { file = ReadSceneFile(kFixtures + "small_table.json"); }
    engine::Json& Table() { return file["objects"][0]; }
    void Start() {
        ASSERT_NO_FATAL_FAILURE(LoadText(file.dump()));
        Frame();
    }
    engine::Json file;
};

// A second object under a name the game looks up would take the lookups of whichever
// comes first; the table says so when it starts.
TEST_F(SmallTableInit, ANameTheGameLooksUpThatTwoObjectsCarryIsReported) {
    file["objects"].push_back(engine::Json::parse(R"({"name": "Holder", "children": [
        {"name": "Ball"}, {"name": "pendulum", "active": false}]})"));
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(log.Contains("The name \"Ball\" is not unique (Table/Ball, Holder/Ball): "
                             "lookups by it take the first"));
    const auto texts = log.Texts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("not unique") != t.npos; }),
              1)
        << "an inactive namesake takes no lookups";
}

// Tables that start in the same frame share one report of a shared name.
TEST_F(SmallTableInit, TablesStartingTogetherReportASharedNameOnce) {
    engine::Json second = Table();
    second["name"] = "Table 2";
    file["objects"].push_back(second);
    ASSERT_NO_FATAL_FAILURE(Start());
    const auto texts = log.Texts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) {
                                return t.find("The name \"Ball\" is not unique (Table/Ball, "
                                              "Table 2/Ball)") != t.npos;
                            }),
              1);
}

// An opponent rod with neither rod control nor AI still gets its ball control and its
// pole set up.
TEST_F(SmallTableInit, OpponentRodWithoutRodControlOrAiStillCatchesAndColours) {
    engine::Json& rod = ChildNamed(Table(), "OppMidfield");
    rod["template"] = "BareRod";
    rod["components"] = {{{"type", "CatchAndShoot"}}};
    rod["children"].push_back(
        {{"name", "Pole"},
         {"components",
          {{{"type", "Renderer"}},
           {{"type", "PoleColorComponent"}, {"fields", {{"levelColors", {{1, 0, 0}}}}}}}}});
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(log.Texts(), (Lines{kNoRestriction, kNoWall}));
    EXPECT_EQ(Dumped("Table/OppMidfield", "CatchAndShoot", "ball"), "Table/Ball");
    EXPECT_EQ(Dumped("Table/OppMidfield/Pole", "PoleColorComponent", "idleColor"),
              (engine::Json{1, 0, 0, 1}));
}

// Of several hand-position components the ones after a failing one are skipped.
TEST_F(SmallTableInit, AFailingHandsSetUpSkipsTheRestAtErrorLevel) {
    Table()["components"].push_back({{"type", "opponentsHandsPositions"}});
    engine::Json second = {{"name", "Hands"},
                           {"components", {{{"type", "opponentsHandsPositions"}}}}};
    AddObject(Table(), second);
    RemoveComponent(ChildNamed(Table(), "OppMidfield"), "AiRod");
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(Dumped("Table/Hands", "opponentsHandsPositions", "ball").is_null());
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.Lines()[2].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[2].text, "Table opponentHandsPositions Initialize failed");
}

// A required part that is missing is named, and the bring-up ends there: the ball is
// never set up.
TEST_F(SmallTableInit, AMissingRequiredPartStopsTheBringUp) {
    ChildNamed(Table(), "ObjectForRaycastCollider")["active"] = false;
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(log.Texts(), (Lines{"Midfield: BoxCollider of \"ObjectForRaycastCollider\" not found",
                                  "Table: table initialization stopped"}));
    EXPECT_TRUE(Get<engine::Renderer>("Table/Ball").Visible());
    Frames(5); // and nothing breaks afterwards
}

TEST_F(SmallTableInit, TheWallsStepNamesAWallWithoutItsScript) {
    AddObject(Table(), {{"name", "Wall"}, {"tag", "Wall"}});
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(log.Texts(), (Lines{kNoRestriction, "Table: WallScript of Table/Wall not found",
                                  "Table: table initialization stopped"}));
}

} // namespace
} // namespace game::testing
