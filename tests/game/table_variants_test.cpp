/*
 * Checks the alternative foosball tables a player can pick on the start screen, by loading the
 * real scene and swapping one table for another. Most tests go through a shared helper that asks
 * the spawner for a template, runs frames until the clone is in play and asserts that one tagged
 * table is left. A swap destroys the old table, so objects are looked up again by the new name,
 * while names, colours and form rows are copied out beforehand. The remaining tests tap the row's
 * buttons, or edit the scene's JSON before it is loaded.
 */
#include <map>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/scene/template_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/bot/blue_bot.h"
#include "game/menu/chosen_table_mark.h"
#include "game/setup/make_multiplayer_table.h"
#include "game/setup/spawn_script.h"
#include "shipped_match_fixture.h"
#include "synth/game_sounds.h"

namespace game::testing {
namespace {

// The shipped scene's table templates, loaded through its spawner and the start screen.
class TableVariantsTest : public ShippedMatchTest {
protected:
    SpawnScript& Spawner() { return Get<SpawnScript>("TableSpawner"); }
    // Dereferences the search result, so a tagged table must be in the scene. Call it again after
    // a change: the object an earlier call returned goes away with its table.
    engine::SceneObject& Table() { return *scene->FindWithTag("FootballTable"); }
    // Puts the named table in place of the current one, as the start screen's row does.
    void Change(const std::string& name) {
        Spawner().ChangeTable(name);
        Frames(3); // removed, loaded, started
        ReplaysOff();
        // A count of one shows that the old table went as well as that the new one came. A failed
        // ASSERT leaves only this helper, so a caller that must stop as well wraps the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(scene->FindAllWithTag("FootballTable").size(), 1u);
        ASSERT_EQ(Table().Name(), name + "(Clone)");
    }

    // The start screen's row: each button and the table template its click changes to.
    std::vector<std::pair<std::string, std::string>> Row() {
        std::vector<std::pair<std::string, std::string>> row;
        for (engine::Button* button :
             Object(Table().Name() + "/UI/MenuCorner").GetComponentsInChildren<engine::Button>()) {
            for (const engine::Event::Call& call : button->OnClick().Calls()) {
                // Other calls on a button's click are passed over. A ChangeTable call whose
                // argument is not a string makes std::get throw, which fails the test.
                if (call.Operation() == "ChangeTable") {
                    row.emplace_back(button->Name(), std::get<std::string>(call.Argument()));
                }
            }
        }
        return row;
    }
    // The scene's table templates, the spawner's generic one first.
    std::vector<std::string> Variants() {
        std::vector<std::string> names = {Spawner().GenericFootballTable->Name()};
        for (const engine::SceneTemplate* table :
             scene->FindSystem<engine::TemplateStore>()->WithTag("FootballTable")) {
            // The generic template is already at index 0, so it is skipped here by identity;
            // listed twice, it would upset the comparison with the row and the rotation of the
            // fifty-table test.
            if (table != Spawner().GenericFootballTable) {
                names.push_back(table->Name());
            }
        }
        return names;
    }

    // Every setting the two game forms set, by the path below the table root.
    std::map<std::string, engine::Json> FormRows() {
        // Component types missing here are ignored. A type with an empty set, such as AiRod, still
        // yields its enabled row.
        static const std::map<std::string, std::set<std::string>> kFields = {
            {"Button", {"interactable"}},
            {"CameraMovement", {"startPosition"}},
            {"CameraMovementBlocker", {"is3D"}},
            {"LittleManScript", {"isSingleplayer", "triggersCameraMovement"}},
            {"AI_Umgreifer", {"isSingleplayer", "triggersCameraMovement"}},
            {"AiRod", {}},
            {"RodControl", {}},
            {"TouchManager", {"isSingleplayer"}},
            {"ScoreManager", {"isSingleplayer"}},
            {"ScoreUpPlaneScript", {"cameraView"}},
            {"CapsuleCollider", {"center", "height"}},
        };
        const std::string root = Table().Name();
        std::map<std::string, engine::Json> rows;
        const engine::Json dump = engine::DumpScene(*scene, registry);
        for (const engine::Json& object : dump["objects"]) {
            const std::string path = object["path"];
            // rfind with position 0 matches only at the start, so this is a prefix test that drops
            // objects outside the table.
            if (path.rfind(root, 0) != 0) {
                continue;
            }
            // Cutting off the root's name makes tables with different names comparable:
            // "FootballTable/Ball" and "MultiPlayerTable(Clone)/Ball" both become "/Ball", giving
            // keys such as "/Ball active". The root itself becomes the empty path.
            const std::string below = path.substr(root.size());
            rows[below + " active"] = object["active"];
            for (const engine::Json& component : object["components"]) {
                const auto wanted = kFields.find(component["type"]);
                if (wanted == kFields.end()) {
                    continue;
                }
                const std::string key = below + " " + wanted->first;
                rows[key + " enabled"] = component["enabled"];
                for (const std::string& field : wanted->second) {
                    rows[key + "." + field] = component["fields"][field];
                }
            }
        }
        return rows;
    }
};

TEST_F(TableVariantsTest, TheTwoPlayerTableComesInTheFormThatTwoPlayersLeaves) {
    Get<MakeMultiplayerTable>("FootballTable").PrepareForMultiplayerGame();
    Frame();
    const std::map<std::string, engine::Json> prepared = FormRows();
    Change("MultiPlayerTable");
    const std::map<std::string, engine::Json> copied = FormRows();
    for (const auto& [row, value] : prepared) {
        // Fatal because at() on the next line would throw for a row the copy lacks.
        ASSERT_TRUE(copied.count(row)) << row;
        EXPECT_EQ(copied.at(row), value) << row;
    }
    // The loop finds every prepared row in the copy; equal sizes then rule out rows that only the
    // copy has.
    EXPECT_EQ(copied.size(), prepared.size());
}

// Its Start keeps the form: the match that follows is a two-player one.
TEST_F(TableVariantsTest, StartOnTheTwoPlayerTableBeginsATwoPlayerMatch) {
    Change("MultiPlayerTable");
    // Invoke runs the button's click calls directly, with no finger or screen position involved.
    Get<engine::Button>("MultiPlayerTable(Clone)/UI/StartButton").OnClick().Invoke();
    Seconds(5);
    EXPECT_FALSE(Get<TouchManager>("MultiPlayerTable(Clone)").isSingleplayer);
    EXPECT_FALSE(Get<engine::Rigidbody>("MultiPlayerTable(Clone)/Ball").IsKinematic());
    EXPECT_FALSE(Get<AiRod>("MultiPlayerTable(Clone)/Rods/OppStriker").Enabled());
}

TEST_F(TableVariantsTest, TheUnlitTableHasNoLightAndDrawsEverySurfaceUnlit) {
    // Calls Table() on each use, so the same lambda counts the first table's renderers and, after
    // the change, the new one's.
    const auto unlitRenderers = [&] {
        int unlit = 0;
        for (const auto* renderer : Table().GetComponentsInChildren<engine::Renderer>()) {
            unlit += renderer->GetMaterial().Unlit();
        }
        return unlit;
    };
    EXPECT_EQ(unlitRenderers(), 0);
    // The light has to be there at first, or its absence after the change would prove nothing.
    ASSERT_NE(scene->Find("Spot Light"), nullptr);
    Change("UnlitFootballTable");
    EXPECT_EQ(unlitRenderers(), Table().GetComponentsInChildren<engine::Renderer>().size());
    // Without this, a table with no renderers would pass the line above as 0 == 0.
    EXPECT_GT(unlitRenderers(), 0);
    EXPECT_EQ(scene->Find("Spot Light"), nullptr);
}

TEST_F(TableVariantsTest, TheRedTableHasARedFrameAndTheSameField) {
    // Copied before the change, since the renderer it comes from is removed with its table.
    const engine::Color field =
        Get<engine::Renderer>("FootballTable/Tabletop").GetMaterial().GetColor();
    Change("RedFootballTable");
    for (const char* wall : {"SideWallNear", "SideWallFar", "CrossbarBlue", "CrossbarRed"}) {
        const engine::Color color =
            Get<engine::Renderer>(std::string("RedFootballTable(Clone)/Walls/") + wall)
                .GetMaterial()
                .GetColor();
        // Both bounds are needed: a white wall has plenty of red too, and only the limit on green
        // turns it down.
        EXPECT_GT(color.r, 0.6f) << wall;
        EXPECT_LT(color.g, 0.2f) << wall;
    }
    EXPECT_EQ(Get<engine::Renderer>("RedFootballTable(Clone)/Tabletop").GetMaterial().GetColor(),
              field);
}

// The start screen's row has one button for each table template and reaches it a
// frame after the tap, marking that button alone.
TEST_F(TableVariantsTest, TheStartScreensRowLoadsEachTableAndMarksItsButton) {
    // Holds names only, so it stays usable while the loop below replaces the table it was read
    // from.
    const std::vector<std::pair<std::string, std::string>> row = Row();
    std::set<std::string> reached;
    for (const auto& [button, table] : row) {
        reached.insert(table);
    }
    const std::vector<std::string> variants = Variants();
    EXPECT_EQ(reached, std::set<std::string>(variants.begin(), variants.end()));
    // The sets above would still match if two buttons led to one table; comparing the counts
    // catches that.
    EXPECT_EQ(row.size(), reached.size()) << "one button for each table";
    const engine::Color chosen =
        Get<ChosenTableMark>(Table().Name() + "/UI/MenuCorner").chosenColor;
    for (const auto& [button, table] : row) {
        // Built anew in each round, because the previous click put a table with another name in
        // place.
        const std::string path = Table().Name() + "/UI/MenuCorner/" + button;
        Click(Get<engine::RectTransform>(path).Position());
        Frames(2);
        ASSERT_EQ(scene->FindAllWithTag("FootballTable").size(), 1u) << button;
        EXPECT_EQ(Table().Name(), table + "(Clone)") << button;
        for (const auto& [other, itsTable] : row) {
            const engine::Color color =
                Get<engine::Image>(Table().Name() + "/UI/MenuCorner/" + other).GetColor();
            // Demands equality both ways: the tapped button has the chosen colour and each other
            // button does not.
            EXPECT_EQ(color == chosen, other == button) << button << " loaded, " << other;
        }
    }
}

// A new variant is its template and its button alone: the spawner loads it, the row
// makes room for it, centred, and marks it once it is in play.
TEST_F(GameTest, AVariantAddedAsOneTemplateAndOneButtonJoinsTheRow) {
    engine::Json file = ReadSceneFile(kShippedScene);
    // The new template names FootballTable as its base and changes nothing, so the button added to
    // the base's corner below is expected on the clone too.
    file["templates"]["GreenFootballTable"] = {{"template", "FootballTable"}};
    engine::Json& corner =
        ChildNamed(ChildNamed(file["templates"]["FootballTable"], "UI"), "MenuCorner");
    // A copy, not a reference: the edits below must leave the red table's button as it was.
    engine::Json button = ChildNamed(corner, "RedTableButton");
    button["name"] = "GreenTableButton";
    // Relies on the order of the red button's components: the one at index 2 holds onClick, and
    // its first call carries the table's name. Reordering them in the scene file means changing
    // this index.
    button["components"][2]["fields"]["onClick"][0]["argument"] = "GreenFootballTable";
    corner["children"].push_back(button);
    ASSERT_NO_FATAL_FAILURE(LoadText(file.dump()));
    Frame();
    const auto position = [&](const std::string& table, const char* button) {
        return Get<engine::RectTransform>(table + "/UI/MenuCorner/" + button).Position();
    };
    const glm::vec2 first = position("FootballTable", "ClassicTableButton");
    const glm::vec2 added = position("FootballTable", "GreenTableButton");
    // Takes the classic button and the added one as the two ends of the row, whose midpoint must
    // be the middle of the screen: ends at 300 and 700 average 500 on a screen 1000 wide.
    EXPECT_FLOAT_EQ((first.x + added.x) / 2.0f, screenSize.x / 2.0f) << "the row stays centred";
    fingers.FingerDown(0, added);
    Frame();
    fingers.FingerUp(0);
    Frames(3); // tapped, removed, loaded and started
    ASSERT_NE(scene->FindByPath("GreenFootballTable(Clone)"), nullptr);
    const engine::Color chosen =
        Get<ChosenTableMark>("GreenFootballTable(Clone)/UI/MenuCorner").chosenColor;
    EXPECT_EQ(
        Get<engine::Image>("GreenFootballTable(Clone)/UI/MenuCorner/GreenTableButton").GetColor(),
        chosen);
    EXPECT_NE(
        Get<engine::Image>("GreenFootballTable(Clone)/UI/MenuCorner/RedTableButton").GetColor(),
        chosen);
    for (const engine::LogCapture::Line& line : log.Lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}

// Tables are loaded, played for half a minute (a match cut off with its sequences
// waiting), and replaced, again and again; the last one plays a whole match.
TEST_F(TableVariantsTest, FiftyTablesInARowEachPlayedThenReplacedAndTheLastPlaysAMatch) {
    sounds::RegisterGameSounds(scene->System<engine::AudioSystem>().Clips());
    // Counted down, so the fiftieth change brings the generic table for the match.
    const std::vector<std::string> tables = Variants();
    // One frame of play: the bot looks at the scene as the last tick left it, and its input must
    // be set before the tick that is to use it.
    const auto play = [&](BlueBot& bot) {
        engine::InputFrame input = bot.Poll(0.0, kFrame);
        scene->SetInput(std::move(input));
        scene->Tick(kFrame);
    };
    for (int round = 0; round < 50; ++round) {
        // Each round has its own seed, 1 to 50, so the tables are cut off in different states of
        // play.
        BlueBot bot(*scene, static_cast<std::uint64_t>(round + 1), screenSize);
        for (int frame = 0; frame < 30 * 60; ++frame) {
            play(bot);
        }
        // The last round, 49, gives index 0 whatever the number of tables, and Variants() puts the
        // generic one there. With five tables, round 0 takes 49 % 5 = 4 and round 49 takes 0.
        ASSERT_NO_FATAL_FAILURE(
            Change(tables[static_cast<std::size_t>(49 - round) % tables.size()]));
        // The flag belongs to the class, not to a table, so a value left by the interrupted match
        // would carry over unless it is reset.
        EXPECT_FALSE(TouchManager::areRodsTouchable) << "round " << round;
    }
    ASSERT_EQ(Table().Name(), "FootballTable(Clone)");
    BlueBot bot(*scene, 99, screenSize);
    const ScoreManager* score = Table().GetComponent<ScoreManager>();
    // The limit of 72,000 frames, twenty minutes of play at 60 frames a second, ends the loop when
    // a match never finishes; the expectation after it then fails.
    for (int frame = 0;
         frame < 20 * 60 * 60 && !score->isWaitingForAcceptMatchResultTouchSinglePlayer; ++frame) {
        play(bot);
    }
    EXPECT_TRUE(score->isWaitingForAcceptMatchResultTouchSinglePlayer);
    EXPECT_EQ(std::max(score->scorePlayer, score->scoreOpponent), 5);
    // A set, so that a message repeated over many rounds is reported once. Warnings count here as
    // well as errors.
    std::set<std::string> problems;
    for (const engine::LogCapture::Line& line : log.Lines()) {
        if (line.level != engine::LogLevel::Info) {
            problems.insert(line.text);
        }
    }
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

} // namespace
} // namespace game::testing
