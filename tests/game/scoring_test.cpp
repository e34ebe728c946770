/*
 * Checks what a goal sets off: the score, the goal plane that disarms after one entry, the sliding
 * cubes, the score view, the result texts and the way back to the menu. A goal comes in either as
 * a collider entering the plane or as a direct ScoreUp call on the manager, which skips the plane.
 * The tests then advance frames or seconds and read components, dumped fields and log lines.
 * Beaten levels, touchable rods and the submenu block are static, so they belong to no single
 * scene object. Two derived fixtures edit the scene's JSON to change the set of cubes.
 */
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/camera/camera_movement.h"
#include "game/match/shaker.h"
#include "game/play/ai_rod.h"
#include "game/presentation/new_image_fader.h"
#include "match_fixture.h"

namespace game::testing {
namespace {

using Level = ScoreManager::Level;
using View = CameraMovement::CameraView;

class ScoringTest : public MatchTest {
protected:
    BallScript& Ball() { return Get<BallScript>("Table/Ball"); }
    ScoreUpPlaneScript& Plane() { return Get<ScoreUpPlaneScript>("Table/Goal/ScoreUpPlane"); }
    CameraMovement& Camera() { return Get<CameraMovement>("Table/Main Camera"); }
    // Delivers a trigger entry of the collider on the object to the goal plane.
    void Enter(std::string_view path) {
        // Calling the handler directly leaves out the physics step, so a test picks both the
        // collider and the moment of the entry.
        static_cast<engine::Component&>(Plane()).OnTriggerEntry(
            *Object(path).GetComponent<engine::Collider>());
    }
    float CubeZ(std::string_view name) {
        return Object("Table/" + std::string(name)).GetTransform().Position().z;
    }
    // Scores the player's goals up to the goal limit and plays out the end of the match.
    void WinMatch() {
        // Three goals reach the limit only if scorePlayer starts at 0, so a test that wins twice
        // resets it before each call.
        for (int i = 0; i < 3; ++i) {
            Manager().ScoreUpPlayer();
        }
        // The result is logged between 1.4 and 2.4 s after the deciding goal, as the goal limit
        // test below shows, so 2.5 s gets past it.
        Seconds(2.5f);
    }
};

TEST_F(ScoringTest, TheBallInTheGoalCountsOneGoalUntilThePlaneIsArmedAgain) {
    Ball().waitBeforeMakeBallIdle = 5.0f; // the next ball re-arms the plane after that
    Ball().ThrowInNewBall();
    auto& body = Get<engine::Rigidbody>("Table/Ball");
    const glm::vec3 inGoal{-0.62f, 0.85f, 0.0f};
    const glm::vec3 outside{-0.45f, 0.85f, 0.0f};
    // Stepping outside between the visits makes each return a fresh entry. The ball goes in three
    // times, yet the score stays at 1 because the first entry disarms the plane.
    for (glm::vec3 where : {inGoal, outside, inGoal, outside, inGoal}) {
        body.SetPosition(where);
        // Without speed the ball stays where it was put while the frame runs.
        body.SetVelocity(glm::vec3(0.0f));
        Frame();
    }
    EXPECT_EQ(Manager().scoreOpponent, 1);
    EXPECT_FALSE(PlaneArmed());
    EXPECT_EQ(Ball().lastScorer, BallScript::Scorer::PLAYER_RED);
}

TEST_F(ScoringTest, AColliderThatIsNotTheBallLeavesThePlaneArmed) {
    Enter("Table/OppMidfield/Man");
    EXPECT_TRUE(PlaneArmed());
    EXPECT_EQ(Manager().scoreOpponent, 0);
    EXPECT_EQ(Camera().LiveSequenceCount(), 0);
}

TEST_F(ScoringTest, APlaneForNobodyDisarmsButCreditsNoGoalAndAsksNoView) {
    Plane().forWhoDoICountUp = "player"; // the match is exact
    // Preset to blue so that a wrongly credited goal, which would set red, shows up in the last
    // check.
    Ball().lastScorer = BallScript::Scorer::PLAYER_BLUE;
    AiRod& computer = Get<AiRod>("Table/OppMidfield");
    // Any behaviour other than None would do here; it makes the standing down visible.
    computer.myDefenseBehaviour = AiRod::DefenseBehaviour::Calmly;
    Enter("Table/Ball");
    EXPECT_EQ(computer.myDefenseBehaviour, AiRod::DefenseBehaviour::None)
        << "the computer's rods still hear of the goal and stand down";
    EXPECT_FALSE(PlaneArmed());
    EXPECT_EQ(Manager().scorePlayer, 0);
    EXPECT_EQ(Manager().scoreOpponent, 0);
    EXPECT_EQ(Camera().LiveSequenceCount(), 0);
    EXPECT_EQ(Ball().lastScorer, BallScript::Scorer::PLAYER_BLUE);
}

TEST_F(ScoringTest, AGoalAsksForTheScoreViewOnlyWithoutAutoThrowIn) {
    Plane().cameraView = View::SCORERED;
    Plane().delayBeforeCameraMovement = 0.0f;
    // With automatic throw-in the goal counts, but neither the view nor lastScorer changes; the
    // second half repeats the entry with it off.
    Ball().autoThrowIn = true;
    Ball().lastScorer = BallScript::Scorer::PLAYER_BLUE;
    Enter("Table/Ball");
    EXPECT_EQ(Manager().scoreOpponent, 1) << "still counted";
    EXPECT_NE(Camera().currentCameraView, View::SCORERED);
    EXPECT_EQ(Ball().lastScorer, BallScript::Scorer::PLAYER_BLUE);

    // The first entry disarmed the plane, so its collider is switched on by hand before the second
    // goal.
    Get<engine::MeshCollider>("Table/Goal/ScoreUpPlane").SetEnabled(true);
    Ball().autoThrowIn = false;
    Enter("Table/Ball");
    EXPECT_EQ(Camera().currentCameraView, View::SCORERED) << "a zero delay fires at once";
    EXPECT_EQ(Ball().lastScorer, BallScript::Scorer::PLAYER_RED);
}

TEST_F(ScoringTest, EachGoalMovesItsCubeAndBringsTheNextBall) {
    // The second cube's start also serves for the first and third, which relies on the three
    // starting at the same z.
    const float before = CubeZ("LittleBlueCube2");
    Enter("Table/Ball"); // an opponent goal disarms the plane
    // Two player goals and one opponent goal stay below the limits of three and two, so play goes
    // on and a new ball follows.
    Manager().ScoreUpPlayer();
    Manager().ScoreUpPlayer();
    EXPECT_EQ(Manager().scorePlayer, 2);
    // 0.5 s of waiting plus 0.03 / 0.01 = 3 s of sliding makes 3.5 s, which leaves half a second
    // to spare.
    Seconds(4.0f); // the cube waits 0.5 s, then slides 0.03 at 0.01 per second
    EXPECT_NEAR(CubeZ("LittleBlueCube2"), before - 0.03f, 1e-5f);
    EXPECT_NEAR(CubeZ("LittleBlueCube1"), before - 0.03f, 1e-5f) << "moved on the first goal";
    EXPECT_EQ(CubeZ("LittleBlueCube3"), before);
    EXPECT_TRUE(PlaneArmed());
    EXPECT_FALSE(Count().IsCounting()) << "the count ran and threw the ball in";
    EXPECT_FALSE(Dumped("Table/Ball", "BallScript", "ballIsIdle").get<bool>());
}

TEST_F(ScoringTest, TheGoalLimitEndsASinglePlayerMatchWithTheResultText) {
    // Both flags start opposite to what the deciding goal must set, so the checks see a real
    // change.
    TouchManager::areRodsTouchable = true;
    Shaker::isSubmenuAppearenceBlocked = false;
    Manager().ChangeCurrentLevel(1);
    Manager().ScoreUpPlayer();
    Manager().ScoreUpPlayer();
    Frame(); // the next ball re-arms the plane
    ASSERT_TRUE(PlaneArmed());
    // Disarmed by hand so that the later check can tell whether the deciding goal arms the plane
    // again.
    Get<engine::MeshCollider>("Table/Goal/ScoreUpPlane").SetEnabled(false);
    Manager().ScoreUpPlayer();
    EXPECT_FALSE(TouchManager::areRodsTouchable);
    EXPECT_TRUE(Shaker::isSubmenuAppearenceBlocked);
    EXPECT_FALSE(Active("ToSubmenu"));
    EXPECT_EQ(ScoreManager::numberOfBeatedLevels, 1);
    EXPECT_TRUE(Manager().WonThisLevel(Level::EGYPT));

    // The checks fall at 0.9, 1.4 and 2.4 s after the goal: before the text, while it shows but
    // nothing is logged, and after the single log entry.
    Seconds(0.9f);
    EXPECT_EQ(FontSize("Texts/Win"), 0.0f) << "the text waits timeBeforeWINTextAppears";
    Seconds(0.5f);
    EXPECT_GT(FontSize("Texts/Win"), 0.0f);
    EXPECT_GT(Get<newImageFader>("Overlays/Dark Image").AlphaValue(), 0.0f);
    EXPECT_FALSE(log.Contains("wonMatches: 1"));
    Seconds(1.0f);
    EXPECT_EQ(log.Count("wonMatches: 1"), 1);
    EXPECT_TRUE(Manager().isWaitingForAcceptMatchResultTouchSinglePlayer);
    EXPECT_FALSE(PlaneArmed()) << "no plane is armed after the deciding goal";
    EXPECT_FALSE(Count().IsCounting());
    EXPECT_EQ(FontSize("Texts/Lose"), 0.0f);
}

TEST_F(ScoringTest, TheOpponentsGoalLimitShowsTheLoseText) {
    // Two goals are enough on this side, as it has two red cubes.
    Manager().ScoreUpOpponent();
    Manager().ScoreUpOpponent();
    Seconds(2.5f);
    EXPECT_GT(FontSize("Texts/Lose"), 0.0f);
    EXPECT_EQ(FontSize("Texts/Win"), 0.0f);
    EXPECT_EQ(log.Count("wonMatches: 0"), 1);
}

TEST_F(ScoringTest, ALevelWonAgainOrNoLevelAtAllAddsNothing) {
    struct Case {
        int level; // currentLevel as the match ends
        int beaten;
    };
    // Level 0 raises the count to 1 and winning it again adds nothing. Level 2 raises it to 2, and
    // 7, which is no level, leaves it there. Level 1 is skipped, so EGYPT must still read as not
    // won.
    const Case cases[] = {{0, 1}, {0, 1}, {2, 2}, {7, 2}};
    for (const Case& c : cases) {
        Manager().scorePlayer = 0;
        Manager().currentLevel = static_cast<Level>(c.level);
        WinMatch();
        EXPECT_EQ(ScoreManager::numberOfBeatedLevels, c.beaten) << c.level;
    }
    EXPECT_TRUE(Manager().WonThisLevel(Level::STARTLEVEL));
    EXPECT_FALSE(Manager().WonThisLevel(Level::EGYPT));
    EXPECT_TRUE(Manager().WonThisLevel(Level::ARTSY));
}

TEST_F(ScoringTest, TwoPlayerEndsRecordNothingAndCentreTheRodsAfterThePause) {
    Manager().isSingleplayer = false;
    Object("Table/Midfield").GetTransform().SetPosition({-0.2f, 0.9f, 0.15f});
    WinMatch();
    EXPECT_EQ(ScoreManager::numberOfBeatedLevels, 0);
    EXPECT_FALSE(Manager().WonThisLevel(Level::STARTLEVEL));
    // Only z returns to 0, from 0.15; x and y keep their values.
    EXPECT_EQ(Object("Table/Midfield").GetTransform().Position(), glm::vec3(-0.2f, 0.9f, 0.0f));
    EXPECT_GT(FontSize("Texts/BlueWins"), 0.0f);
    EXPECT_EQ(FontSize("Texts/Win"), 0.0f);
    EXPECT_TRUE(Manager().isWaitingForAcceptMatchResultTouchMultiplayer);
    EXPECT_FALSE(log.Contains("wonMatches: 0"));

    Manager().scoreOpponent = 0;
    // The same scene ends a second match here, this time through the opponent's two goals.
    Manager().ScoreUpOpponent();
    Manager().ScoreUpOpponent();
    Seconds(2.5f);
    EXPECT_GT(FontSize("Texts/RedWins"), 0.0f);
    EXPECT_EQ(FontSize("Texts/Lose"), 0.0f) << "two players have no lose text";
    EXPECT_EQ(ScoreManager::numberOfBeatedLevels, 0);
}

TEST_F(ScoringTest, TheAcceptingTouchBringsBackTheMenuWithTheUnlockedLevels) {
    Get<AiRod>("Table/OppMidfield").myDefenseBehaviour = AiRod::DefenseBehaviour::Calmly;
    WinMatch();
    fingers.FingerDown(0, {10.0f, 10.0f}); // already down as the wait begins
    Frame();
    EXPECT_FALSE(Manager().isWaitingForAcceptMatchResultTouchSinglePlayer);
    for (const char* shown :
         {"Menu/Single", "Menu/Two", "Menu/Privacy", "Menu/Level0", "Menu/Level1"}) {
        EXPECT_TRUE(Active(shown)) << shown;
    }
    // One beaten level opens the buttons up to index 1, so Level2 stays hidden.
    EXPECT_FALSE(Active("Menu/Level2"));
    EXPECT_FALSE(Active("ToSubmenu"));
    EXPECT_EQ(Get<AiRod>("Table/OppMidfield").myDefenseBehaviour, AiRod::DefenseBehaviour::None);
    EXPECT_TRUE(Get<WIN_Text>("Texts/Win").textDisappear);
}

TEST_F(ScoringTest, EveryLevelWonShowsExactlyTheThreeLevelButtonsInBothModes) {
    for (bool single : {true, false}) {
        // Set on every pass, as a won match can change the count. Counting on from one win showing
        // Level0 and Level1, three wins would point past Level2, the last button checked here.
        ScoreManager::numberOfBeatedLevels = 3;
        Manager().isSingleplayer = single;
        Manager().scorePlayer = 0;
        WinMatch();
        Frame();
        fingers.FingerDown(0, {10.0f, 10.0f});
        Frame();
        // Lifting the finger lets the second pass begin with a new touch.
        fingers.FingerUp(0);
        for (const char* level : {"Menu/Level0", "Menu/Level1", "Menu/Level2"}) {
            EXPECT_TRUE(Active(level)) << level << single;
        }
    }
}

class EmptySideTest : public ScoringTest {
    void Edit(engine::Json& file) override {
        auto& children = file["objects"][0]["children"];
        // Children without a tag read as an empty string and are kept; remove_if only moves the
        // kept ones forward, and erase then cuts off the tail.
        children.erase(std::remove_if(children.begin(), children.end(),
                                      [](const engine::Json& child) {
                                          return child.value("tag", "") == "LittleRedCube";
                                      }),
                       children.end());
    }
};

TEST_F(EmptySideTest, ASideWithoutCubesNeverReachesItsLimit) {
    // Four goals are twice the usual limit of two, and the 3 s that follow outlast the time a
    // result needs to appear.
    for (int i = 0; i < 4; ++i) {
        Manager().ScoreUpOpponent();
    }
    Seconds(3.0f);
    EXPECT_EQ(Manager().scoreOpponent, 4);
    EXPECT_FALSE(log.Contains("wonMatches: 0"));
    EXPECT_FALSE(Manager().isWaitingForAcceptMatchResultTouchSinglePlayer);
}

class CubeWithoutScoreCubeTest : public ScoringTest {
    void Edit(engine::Json& file) override {
        // The stray object carries the blue cubes' tag but no components. Appended last, it comes
        // after the real cubes.
        file["objects"][0]["children"].push_back(
            engine::Json::parse(R"({"name": "Stray", "tag": "LittleBlueCube"})"));
    }
};

TEST_F(CubeWithoutScoreCubeTest, InitializeFailsAndKeepsTheWonLevels) {
    Manager().ChangeCurrentLevel(0);
    WinMatch(); // three blue cubes are still found before the stray one
    ASSERT_TRUE(Manager().WonThisLevel(Level::STARTLEVEL));
    // The failing call must leave the won levels alone, and the red list must still hold its two
    // cubes, neither emptied nor doubled.
    EXPECT_EQ(Manager().Initialize(), -1);
    EXPECT_TRUE(Manager().WonThisLevel(Level::STARTLEVEL));
    EXPECT_EQ(Dumped("Table", "ScoreManager", "redScoreCubes").size(), 2u);
}

} // namespace
} // namespace game::testing
