/*
 * Checks that the two components which switch the table between one and two players set all of
 * their settings, and that switching there and back loses nothing. The tests run on the shipped
 * table, loaded and ticked once by the base fixture. Read copies the settings from the live
 * components into a plain value, so two states can be compared as a whole. Other tests press the
 * start-screen buttons, feed in unusual values, or touch the rods through the camera to see which
 * side's rods respond.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ai/ai_umgreifer.h"
#include "game/camera/camera_movement.h"
#include "game/camera/camera_switch_area_script.h"
#include "game/match/score_manager.h"
#include "game/match/score_up_plane_script.h"
#include "game/play/ai_rod.h"
#include "game/play/little_man_script.h"
#include "game/play/rod_control.h"
#include "game/setup/camera_movement_blocker.h"
#include "game/setup/collider_tweaker.h"
#include "game/setup/make_multiplayer_table.h"
#include "game/setup/make_singleplayer_table.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

using View = CameraMovement::CameraView;

// Every setting that the two game modes set, read from the table.
struct TableForm {
    bool button3DInteractable = false;
    // STARTPOSITION is a view that neither mode sets (they give TOP and ABOVE), so a view that
    // Read forgot to copy would fail in both forms.
    View startPosition = View::STARTPOSITION;
    View requestedView = View::STARTPOSITION;
    bool is3D = false;
    std::vector<std::string> figureFlags; // "<name> <isSingleplayer><triggersCamera>"
    // In this order: isSingleplayer, then triggersCameraMovement.
    std::vector<bool> umgreiferFlags;
    std::vector<bool> areasActive;
    std::vector<bool> opponentAiOn;
    std::vector<bool> opponentControlOn;
    bool touchSingleplayer = false;
    bool matchSingleplayer = false;
    std::vector<View> goalViews;
    std::vector<glm::vec4> volumes; // centre and height of each rod's touch capsule

    // Compares every member, so a field added here joins the round-trip checks by itself once Read
    // fills it. Floats are compared exactly, which works because the modes assign constants.
    bool operator==(const TableForm&) const = default;
};

class GameModesTest : public ShippedTableTest {
protected:
    MakeSingleplayerTable& Single() { return Get<MakeSingleplayerTable>("FootballTable"); }
    MakeMultiplayerTable& Multi() { return Get<MakeMultiplayerTable>("FootballTable"); }

    // Takes a snapshot and changes nothing on the table. The lists follow the order in which the
    // scene returns tagged objects, so two snapshots match only if that order stays the same
    // between them.
    TableForm Read() {
        TableForm form;
        form.button3DInteractable =
            Get<engine::Button>("FootballTable/UI/ToSubmenu/Cam3DButton").Interactable();
        const auto& camera = Get<CameraMovement>("FootballTable/Main Camera");
        form.startPosition = camera.startPosition;
        form.requestedView = camera.currentCameraView;
        form.is3D = Get<CameraMovementBlocker>("FootballTable").is3D;
        for (const char* tag : {"PlayerLittleMan", "OpponentLittleMan"}) {
            for (engine::SceneObject* man : scene->FindAllWithTag(tag)) {
                const auto* script = man->GetComponent<LittleManScript>();
                // std::to_string turns a bool into "0" or "1", so the last two characters of an
                // entry are the flags: a name followed by " 10" is a single-player figure that
                // does not trigger the camera. The name is kept to make a failure readable.
                form.figureFlags.push_back(man->Name() + " " +
                                           std::to_string(script->isSingleplayer) +
                                           std::to_string(script->triggersCameraMovement));
            }
        }
        // The grabber and the camera areas are reached through the single-player component's
        // references in both forms, so these have to be set in the scene file.
        const AI_Umgreifer& umgreifer = *Single().aiUmgreifer;
        form.umgreiferFlags = {umgreifer.isSingleplayer, umgreifer.triggersCameraMovement};
        for (const CameraSwitchAreaScript* area : Single().cameraSwitchAreaScripts) {
            form.areasActive.push_back(area->Owner().ActiveSelf());
        }
        // Opponent rods carry both a computer player and a hand control. The two lists let a test
        // see that exactly one of them is enabled.
        for (engine::SceneObject* rod : scene->FindAllWithTag("OpponentRod")) {
            form.opponentAiOn.push_back(rod->GetComponent<AiRod>()->Enabled());
            form.opponentControlOn.push_back(rod->GetComponent<RodControl>()->Enabled());
        }
        form.touchSingleplayer = Get<TouchManager>("FootballTable").isSingleplayer;
        form.matchSingleplayer = Get<ScoreManager>("FootballTable").isSingleplayer;
        for (const char* goal : {"GoalBlue", "GoalRed"}) {
            form.goalViews.push_back(
                Get<ScoreUpPlaneScript>("FootballTable/" + std::string(goal) + "/ScoreUpPlane")
                    .cameraView);
        }
        // Player rods come first, so entries 0 to 3 belong to the blue side and 4 to 7 to the red
        // side. The expected volumes below depend on this order.
        for (const char* tag : {"PlayerRod", "OpponentRod"}) {
            for (engine::SceneObject* rod : scene->FindAllWithTag(tag)) {
                const auto* capsule = rod->GetComponent<engine::CapsuleCollider>();
                // The centre fills x, y and z, and the height goes into w.
                form.volumes.emplace_back(capsule->Center(), capsule->Height());
            }
        }
        return form;
    }
};

TEST_F(GameModesTest, EachFormSetsItsRowsAndTwoPlayersAndBackRestoresEveryOne) {
    Single().PrepareForSingleplayerGame();
    // Kept until the end of the test as the reference for the way back from the two-player form.
    const TableForm single = Read();
    EXPECT_TRUE(single.button3DInteractable);
    EXPECT_EQ(single.startPosition, View::TOP);
    EXPECT_EQ(single.requestedView, View::TOP);
    EXPECT_TRUE(single.is3D);
    // Eleven figures a side. Asserted, so that the loop below cannot pass on an empty or short
    // list.
    ASSERT_EQ(single.figureFlags.size(), 22u);
    for (const std::string& flags : single.figureFlags) {
        EXPECT_EQ(flags.substr(flags.size() - 2), "11") << flags;
    }
    EXPECT_EQ(single.umgreiferFlags, (std::vector<bool>{true, true}));
    EXPECT_EQ(single.areasActive, std::vector<bool>(single.areasActive.size(), true));
    EXPECT_EQ(single.opponentAiOn, std::vector<bool>(4, true));
    EXPECT_EQ(single.opponentControlOn, std::vector<bool>(4, false));
    EXPECT_TRUE(single.touchSingleplayer);
    EXPECT_TRUE(single.matchSingleplayer);
    // The blue goal counts for red.
    EXPECT_EQ(single.goalViews, (std::vector<View>{View::SCORERED, View::SCOREBLUE}));
    for (const glm::vec4 volume : single.volumes) {
        EXPECT_EQ(volume, glm::vec4(0, 0, 0, 1.5f));
    }

    Multi().PrepareForMultiplayerGame();
    const TableForm two = Read();
    EXPECT_FALSE(two.button3DInteractable);
    EXPECT_EQ(two.startPosition, View::ABOVE);
    EXPECT_EQ(two.requestedView, View::ABOVE);
    EXPECT_FALSE(two.is3D);
    for (const std::string& flags : two.figureFlags) {
        EXPECT_EQ(flags.substr(flags.size() - 2), "00") << flags;
    }
    EXPECT_EQ(two.umgreiferFlags, (std::vector<bool>{false, false}));
    EXPECT_EQ(two.areasActive, std::vector<bool>(two.areasActive.size(), false));
    EXPECT_EQ(two.opponentAiOn, std::vector<bool>(4, false));
    EXPECT_EQ(two.opponentControlOn, std::vector<bool>(4, true));
    EXPECT_FALSE(two.touchSingleplayer);
    EXPECT_FALSE(two.matchSingleplayer);
    EXPECT_EQ(two.goalViews, (std::vector<View>{View::ABOVE_RED_SCORE, View::ABOVE_BLUE_SCORE}));
    for (std::size_t i = 0; i < two.volumes.size(); ++i) {
        // In the two-player form the touch volumes are shorter and shifted by 0.38 towards their
        // own side, blue to -z and red to +z. In the single-player form they are centred and 1.5
        // high.
        EXPECT_EQ(two.volumes[i], glm::vec4(0, 0, i < 4 ? -0.38f : 0.38f, 0.9f)) << i;
    }
    Multi().PrepareForMultiplayerGame();
    EXPECT_EQ(Read(), two) << "a second run changes nothing";

    Single().PrepareForSingleplayerGame();
    EXPECT_EQ(Read(), single);
}

// Each start-screen button that begins a match first puts the table in its form, whatever
// form the last match left.
TEST_F(GameModesTest, EveryButtonThatBeginsAMatchSetsItsFormFirst) {
    struct Case {
        const char* button;
        bool singleplayer;
    };
    for (const Case c : {Case{"StartButton", true}, Case{"Level0", true}, Case{"Level1", true},
                         Case{"Level2", true}, Case{"TwoPlayerButton", false}}) {
        // Puts the table in the opposite form first. Otherwise a button that set nothing could
        // pass on what the previous round left behind.
        if (c.singleplayer) {
            Multi().PrepareForMultiplayerGame();
        } else {
            Single().PrepareForSingleplayerGame();
        }
        // Runs the button's click handlers directly, without a touch or a visible screen.
        Get<engine::Button>("FootballTable/UI/" + std::string(c.button)).OnClick().Invoke();
        const TableForm form = Read();
        EXPECT_EQ(form.touchSingleplayer, c.singleplayer) << c.button;
        EXPECT_EQ(form.matchSingleplayer, c.singleplayer) << c.button;
        EXPECT_EQ(form.opponentAiOn, std::vector<bool>(4, c.singleplayer)) << c.button;
        EXPECT_EQ(form.startPosition, c.singleplayer ? View::TOP : View::ABOVE) << c.button;
    }
}

TEST_F(GameModesTest, AGoalPlaneForNeitherSideKeepsItsViewAndCapsulesKeepTheirXAndY) {
    auto& plane = Get<ScoreUpPlaneScript>("FootballTable/GoalBlue/ScoreUpPlane");
    // A side that the mode switch does not know. Such a plane has to be left alone, shown by REAR,
    // which neither mode assigns to a goal.
    plane.forWhoDoICountUp = "Referee";
    plane.cameraView = View::REAR;
    auto& capsule = Get<engine::CapsuleCollider>("FootballTable/Rods/Striker");
    // All three values differ from what the modes write. Only z may change: 0.2 becomes -0.38 for
    // two players and 0 for one, while x and y survive both switches.
    capsule.SetCenter({0.01f, 0.02f, 0.2f});

    Multi().PrepareForMultiplayerGame();
    EXPECT_EQ(plane.cameraView, View::REAR);
    EXPECT_EQ(capsule.Center(), glm::vec3(0.01f, 0.02f, -0.38f));
    Single().PrepareForSingleplayerGame();
    EXPECT_EQ(plane.cameraView, View::REAR);
    EXPECT_EQ(capsule.Center(), glm::vec3(0.01f, 0.02f, 0.0f));
    // The other goal is still set, so an unknown side on one plane does not stop the work on the
    // rest.
    EXPECT_EQ(Get<ScoreUpPlaneScript>("FootballTable/GoalRed/ScoreUpPlane").cameraView,
              View::SCOREBLUE);
}

TEST_F(GameModesTest, WithoutPlayerFiguresTheFigureListHoldsTheOpponentsAlone) {
    for (engine::SceneObject* man : scene->FindAllWithTag("PlayerLittleMan")) {
        man->SetActive(false);
    }
    // Preparing the table gathers the figures anew, so the ones deactivated just before are
    // missing from the list.
    Single().PrepareForSingleplayerGame();
    const engine::Json list = Dumped("FootballTable", "MakeSingleplayerTable", "littleManScript");
    ASSERT_EQ(list.size(), 11u);
    // The dump writes references as object paths, so the opponents can be told by the "/Opp" in
    // theirs.
    for (const engine::Json& entry : list) {
        EXPECT_NE(entry.get<std::string>().find("/Opp"), std::string::npos) << entry;
    }
}

TEST_F(GameModesTest, InTwoPlayerFormEachHalfOfTheScreenMovesOnlyItsOwnSidesRods) {
    Multi().PrepareForMultiplayerGame();
    Seconds(6.0f); // the camera settles straight above the table
    struct Case {
        const char* rod;
        float z;
        bool binds;
    };
    // Red's volumes lie on the far half (+z, the top of the screen), blue's on the near.
    const Case cases[] = {{"Striker", -0.25f, true},     {"Striker", 0.2f, false},
                          {"Goalkeeper", -0.1f, true},   {"Goalkeeper", 0.1f, false},
                          {"OppStriker", 0.25f, true},   {"OppStriker", -0.2f, false},
                          {"OppGoalkeeper", 0.1f, true}, {"OppGoalkeeper", -0.1f, false}};
    for (const Case& c : cases) {
        const glm::vec2 at = RodPixel(c.rod, c.z);
        // Guards the setup: screen y grows upwards and negative z lies in the lower half. If the
        // camera had not settled, the touches would land elsewhere and the result below would mean
        // nothing.
        EXPECT_EQ(at.y < screenSize.y / 2, c.z < 0) << c.rod << " " << c.z;
        fingers.FingerDown(1, at);
        Frame();
        EXPECT_EQ(
            Get<RodControl>("FootballTable/Rods/" + std::string(c.rod)).fingerIdFromTouchManager ==
                1,
            c.binds)
            << c.rod << " at z " << c.z;
        fingers.FingerUp(1);
        Frame();
        // Cleared by hand, so the next case, often on the same rod, does not read a finger id left
        // from this one.
        Get<RodControl>("FootballTable/Rods/" + std::string(c.rod)).fingerIdFromTouchManager = -1;
    }
}

} // namespace
} // namespace game::testing
