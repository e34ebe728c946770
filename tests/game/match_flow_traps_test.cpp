/*
 * Drives the shipped scene through sessions that interrupt a match or leave it, and checks that
 * the menu, the overlays, the score and the next start come out right. The fixture's helpers find
 * objects below the table tagged as in play, so the same steps work after a table change. Input
 * goes in as clicks, held fingers or single key frames, and the scene is then run for some frames
 * or until a condition holds. Static state such as the number of levels won outlives a table,
 * which several tests rely on. The last test loads the scene itself, to swap the device behind it.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/core/device_services.h"
#include "engine/core/headless_device_backend.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/hud/goal_celebration.h"
#include "game/match/countdown.h"
#include "game/match/shaker.h"
#include "game/menu/button_script.h"
#include "game/presentation/music_switch.h"
#include "shipped_match_fixture.h"

namespace game::testing {
namespace {

// Sessions a player who leaves the straight road plays on the shipped scene: pauses in
// every phase of a match, every way back to the menu, table changes and the keys.
class MatchFlowTraps : public ShippedMatchTest {
protected:
    // One frame with these keys pressed; S and Esc also jolt the device, as the
    // platform makes them.
    void Keys(std::vector<std::string> keys) {
        // The fingers still down are passed along with the keys, so a drag in progress is not
        // missing from the one frame that carries a key press.
        engine::InputFrame input;
        input.touches = fingers.MakeTouches(kFrame);
        input.screenSize = screenSize;
        for (const std::string& key : keys) {
            if (key == "escape" || key == "s") {
                input.acceleration = {0.0f, 0.0f, -3.0f};
            }
        }
        input.keysPressed = std::move(keys);
        // The input must be set before the tick that is to see it, and it has been moved from
        // afterwards.
        scene->SetInput(std::move(input));
        scene->Tick(kFrame);
    }
    // The path below the table in play, whichever was loaded last.
    std::string P(std::string_view path) {
        // The tag stays with the table in play while the name differs between tables, so P("Ball")
        // can give "RedFootballTable(Clone)/Ball" after a change. Build the path anew after a
        // change instead of keeping an old one.
        return scene->FindWithTag("FootballTable")->Name() + "/" + std::string(path);
    }
    // Looks the component up at each call, so it is right after a table change; a reference kept
    // from before the change would belong to the former table.
    ScoreManager& Referee() {
        return *scene->FindWithTag("FootballTable")->GetComponent<ScoreManager>();
    }
    // A hidden ball counts as idle, so waiting for a throw-in means waiting until the ball is
    // drawn.
    bool Idle() { return !Get<engine::Renderer>(P("Ball")).Visible(); }
    Shaker& TheShaker() { return Get<Shaker>(P("UI")); }
    // The name may be a path below UI, such as "MenuCorner/LightButton". The click goes to a place
    // on the screen, not to the object, so something lying over the button can take it instead.
    void ClickButton(std::string_view name) {
        Click(Get<engine::RectTransform>(P("UI/" + std::string(name))).Position());
    }
    // Holds an ASSERT, which only leaves this helper; callers wrap it in ASSERT_NO_FATAL_FAILURE
    // so that they stop too when no ball comes.
    void StartAndWaitForTheBall() {
        ClickButton("StartButton");
        StandComputerRodsAside();
        ASSERT_TRUE(RunUntil([&] { return !Idle(); }, 9.0f)) << "the ball is thrown in";
    }
    glm::vec3 At(std::string_view path) { return Object(P(path)).GetTransform().Position(); }
    float Alpha(std::string_view overlay) {
        return Get<newImageFader>(P("UI/" + std::string(overlay))).AlphaValue();
    }

    // Each button of the start menu that should be there is active, whole on the
    // screen, clickable, and no other of them covers its centre.
    void ExpectTheMenuWhole(const std::vector<std::string>& buttons) {
        for (const std::string& name : buttons) {
            const std::string path = P("UI/" + name);
            ASSERT_TRUE(Active(path)) << name;
            const auto& rect = Get<engine::RectTransform>(path);
            const glm::vec2 centre = rect.Position();
            const glm::vec2 half = rect.Size() * 0.5f;
            // Position is taken as the centre, so the edges lie half a size away: a button 200
            // wide centred at x 90 would begin at -10 and fail.
            EXPECT_GE(centre.x - half.x, 0.0f) << name;
            EXPECT_LE(centre.x + half.x, screenSize.x) << name;
            EXPECT_GE(centre.y - half.y, 0.0f) << name;
            EXPECT_LE(centre.y + half.y, screenSize.y) << name;
            const auto& button = Get<engine::Button>(path);
            EXPECT_TRUE(button.Enabled() && button.Interactable()) << name;
            // A button can be active and still be shrunk or under the "flyAway" order, so the
            // scale and the order are checked apart from Active.
            EXPECT_EQ(Object(path).GetTransform().LocalScale(), glm::vec3(1.0f)) << name;
            EXPECT_EQ(Get<ButtonScript>(path).order == "flyAway", false) << name;
        }
    }
    // The table behind the menu is not dimmed, however the menu came back.
    void ExpectBrightWithin(float seconds) {
        // The whole time is run before the overlays are read, so they may clear at any moment up
        // to then. An alpha below zero counts as clear too.
        Seconds(seconds);
        EXPECT_LE(Alpha("Dark Image"), 0.0f);
        EXPECT_LE(Alpha("Dark Image for Start Level"), 0.0f);
    }
    void ExpectNoStartRunning() {
        // A start shows in running sequences, in the button for the submenu and in the countdown,
        // so all three must be gone. The last two checks are about the pause: the submenu must be
        // blocked again on the menu, and the scene must not stay held.
        EXPECT_EQ(Referee().LiveSequenceCount(), 0);
        EXPECT_FALSE(Active(P("UI/ToSubmenu")));
        EXPECT_FALSE(Get<Countdown>(P("UI/Countdown")).IsCounting());
        EXPECT_TRUE(Shaker::isSubmenuAppearenceBlocked);
        EXPECT_FALSE(scene->Paused());
    }
};

TEST_F(MatchFlowTraps, APauseStopsTheBallEveryRodTheCameraAndTheCountAndEscResumes) {
    ASSERT_NO_FATAL_FAILURE(StartAndWaitForTheBall());
    Seconds(0.5f);
    // The ball is given a speed by hand so that it is surely moving when the pause comes; a ball
    // at rest would pass the comparison below without any pause.
    auto& ball = Get<engine::Rigidbody>("FootballTable/Ball");
    ball.SetVelocity({-0.4f, 0.0f, 0.1f}); // rolling toward the blue goal
    // A finger already down on the blue striker keeps dragging it.
    const glm::vec2 from = Pixel(At("Rods/Striker") + glm::vec3(0.0f, 0.02f, 0.0f));
    fingers.FingerDown(1, from);
    Frame();
    Keys({"escape"});
    ASSERT_TRUE(TheShaker().IsSubmenuActive());
    Frame(); // the pause holds from the frame after the one that opened it

    // The positions are taken only now, after the pause has taken hold, because the frame that
    // opened it may still have moved things.
    const glm::vec3 ballAt = At("Ball");
    const glm::vec3 strikerAt = At("Rods/Striker");
    const glm::vec3 keeperAt = At("Rods/OppGoalkeeper");
    const glm::vec3 cameraAt = At("Main Camera");
    // The finger goes 3 pixels further each frame, 270 in all, so a rod that still followed it
    // would be seen to move.
    for (int i = 1; i <= 90; ++i) {
        fingers.FingerMove(1, from + glm::vec2(0.0f, 3.0f * static_cast<float>(i)));
        Frame();
    }
    EXPECT_EQ(At("Ball"), ballAt);
    EXPECT_EQ(At("Rods/Striker"), strikerAt) << "a held rod stands still too";
    EXPECT_EQ(At("Rods/OppGoalkeeper"), keeperAt);
    EXPECT_EQ(At("Main Camera"), cameraAt);
    EXPECT_GT(Alpha("Dark Image"), 0.5f) << "the menu itself goes on: the table dims";
    EXPECT_FALSE(Active("FootballTable/UI/ToSubmenu")) << "no Menu or 3D button over it";

    Keys({"s"});
    EXPECT_TRUE(TheShaker().IsSubmenuActive()) << "a shake while the menu is open does nothing";
    Keys({"escape"});
    EXPECT_FALSE(TheShaker().IsSubmenuActive()) << "Esc resumes";
    EXPECT_TRUE(Active("FootballTable/UI/ToSubmenu"));
    fingers.FingerUp(1);
    Frames(3);
    EXPECT_NE(At("Ball"), ballAt) << "play goes on";
    // Resuming does not have to clear the dark image at once; it gets this time to fade.
    Seconds(1.5f);
    EXPECT_LE(Alpha("Dark Image"), 0.0f);
}

// What the match does after a pause is what it would have done without it.
TEST_F(MatchFlowTraps, APausedAndResumedMatchGoesOnFrameForFrameAsIfUnpaused) {
    // Plays 900 frames and returns one entry for each change of the play-time frame count. Frames
    // held by the pause leave that count as it is and add nothing, so the two traces can be
    // compared entry by entry.
    const auto play = [&](int pausedFrames) {
        // Static state and the random sequence outlive a scene. Both are set back before SetUp
        // runs again, or the second run would begin from what the first left behind.
        ResetClassWideState();
        engine::Random::Seed(11);
        SetUp();
        ClickButton("StartButton");
        std::vector<std::vector<float>> trace;
        std::int64_t playFrames = scene->GetPlayTime().frameCount;
        for (int frame = 0; frame < 900; ++frame) {
            // With 150 paused frames the menu opens before frame 400 and closes before frame 550.
            // The shaker is called directly, so neither run gets a key or a touch the other lacks.
            if (frame == 400 && pausedFrames > 0) {
                TheShaker().ActivateSubmenuButtons();
            }
            if (frame == 400 + pausedFrames && pausedFrames > 0) {
                TheShaker().Resume();
            }
            Frame();
            if (scene->GetPlayTime().frameCount != playFrames) {
                playFrames = scene->GetPlayTime().frameCount;
                std::vector<float> state;
                for (const char* path : {"Ball", "Rods/OppGoalkeeper", "Rods/OppDefense",
                                         "Rods/OppMidfield", "Rods/OppStriker", "Main Camera"}) {
                    const glm::vec3 p = At(path);
                    state.insert(state.end(), {p.x, p.y, p.z});
                }
                state.push_back(static_cast<float>(Manager().scorePlayer));
                state.push_back(static_cast<float>(Manager().scoreOpponent));
                trace.push_back(state);
            }
        }
        return trace;
    };
    const auto unpaused = play(0);
    const auto paused = play(150);
    // The paused run has 150 entries fewer, for example 750 against 900, and must equal the
    // beginning of the unpaused one. The first difference ends the test, since later frames would
    // only repeat it.
    ASSERT_EQ(paused.size() + 150, unpaused.size());
    for (std::size_t i = 0; i < paused.size(); ++i) {
        ASSERT_EQ(paused[i], unpaused[i]) << "frame " << i;
    }
}

TEST_F(MatchFlowTraps, ALevelWonIsCountedOnceAcrossTableChanges) {
    // The first pass wins and changes to the red table, the second wins there and changes back.
    // The count is static and survives both changes, so the second win must leave it at 1.
    for (const char* table : {"RedTableButton", "ClassicTableButton"}) {
        ASSERT_NO_FATAL_FAILURE(StartAndWaitForTheBall());
        Keys({"w"});
        ASSERT_TRUE(RunUntil([&] { return Referee().MatchResultShown(); }, 6.0f));
        Frame();
        Click({300, 700});
        EXPECT_EQ(ScoreManager::numberOfBeatedLevels, 1) << table;
        EXPECT_TRUE(Active(P("UI/Level1"))) << table;
        EXPECT_FALSE(Active(P("UI/Level2"))) << "one level won, not two";
        ClickButton(std::string("MenuCorner/") + table);
        Frames(3);
        ASSERT_TRUE(ScoreManager::WonThisLevel(ScoreManager::Level::STARTLEVEL));
        // Only a difference between the two buttons is asked for, so the colours themselves can be
        // changed freely.
        const auto color = [&](const std::string& button) {
            return Get<engine::Image>(P("UI/MenuCorner/" + button)).GetColor();
        };
        EXPECT_NE(color(table), color(table == std::string("RedTableButton") ? "ClassicTableButton"
                                                                             : "RedTableButton"))
            << "the row marks the table in play";
    }
}

// The four ways back run in one session without a reload, so each begins from the menu the one
// before it left, and a leftover from one can show up in the next.
TEST_F(MatchFlowTraps, EveryWayBackShowsTheWholeMenuOnABrightTable) {
    // Main menu from the pause, before any win: Start and 2 Players.
    ASSERT_NO_FATAL_FAILURE(StartAndWaitForTheBall());
    Keys({"escape"});
    ClickButton("BackButton");
    ExpectNoStartRunning();
    ASSERT_NO_FATAL_FAILURE(ExpectTheMenuWhole({"StartButton", "TwoPlayerButton"}));
    ExpectBrightWithin(1.0f);

    // After a won match: the level row too, centred.
    ASSERT_NO_FATAL_FAILURE(StartAndWaitForTheBall());
    ASSERT_NO_FATAL_FAILURE(WinTheMatch());
    Click({300, 700});
    ASSERT_NO_FATAL_FAILURE(
        ExpectTheMenuWhole({"StartButton", "TwoPlayerButton", "Level0", "Level1"}));
    // With two levels unlocked no button stands in the middle, so their midpoint is checked: on a
    // screen 1920 wide, buttons at 810 and 1110 give 960.
    EXPECT_FLOAT_EQ((Get<engine::RectTransform>("FootballTable/UI/Level0").Position().x +
                     Get<engine::RectTransform>("FootballTable/UI/Level1").Position().x) /
                        2.0f,
                    screenSize.x / 2.0f);
    ExpectBrightWithin(1.0f);

    // Main menu from a pause opened by a shake mid-match, levels unlocked.
    ClickButton("Level1");
    // A level button starts the match by itself, so there is no click on the start button before
    // this wait.
    ASSERT_TRUE(RunUntil([&] { return !Idle(); }, 9.0f));
    Keys({"s"});
    ClickButton("BackButton");
    ASSERT_NO_FATAL_FAILURE(
        ExpectTheMenuWhole({"StartButton", "TwoPlayerButton", "Level0", "Level1"}));
    ExpectBrightWithin(1.0f);

    // The i key mid-match.
    ClickButton("Level0");
    ASSERT_TRUE(RunUntil([&] { return !Idle(); }, 9.0f));
    Keys({"i"});
    ExpectNoStartRunning();
    EXPECT_TRUE(Idle());
    ASSERT_NO_FATAL_FAILURE(
        ExpectTheMenuWhole({"StartButton", "TwoPlayerButton", "Level0", "Level1"}));
    ExpectBrightWithin(1.0f);
}

// Three matches in a row with a table change between, a pause in each, and each way
// back to the menu; after every step the menu is whole, bright, and counts the levels.
TEST_F(MatchFlowTraps, ThreeMatchesInARowWithATableChangePausesAndTheKeys) {
    // Takes a match already started to its accepted result, with a pause on the way. The start is
    // left to the caller because the matches begin from different buttons.
    const auto win = [&] {
        ASSERT_TRUE(RunUntil([&] { return !Idle(); }, 9.0f)) << "the ball is thrown in";
        Seconds(1.0f);
        Keys({"escape"}); // a pause in play
        Seconds(0.5f);
        Keys({"w"});
        EXPECT_FALSE(Referee().MatchResultShown()) << "w does nothing to a paused match";
        Keys({"escape"});
        Keys({"w"});
        ASSERT_TRUE(RunUntil([&] { return Referee().MatchResultShown(); }, 6.0f));
        Frame();
        Keys({"w"});
        EXPECT_EQ(Referee().LiveSequenceCount(), 0) << "no second end of the match";
        Click({300, 700});
    };
    // First match, level 1 by Start.
    ClickButton("StartButton");
    ASSERT_NO_FATAL_FAILURE(win());
    EXPECT_EQ(ScoreManager::numberOfBeatedLevels, 1);
    ASSERT_NO_FATAL_FAILURE(
        ExpectTheMenuWhole({"StartButton", "TwoPlayerButton", "Level0", "Level1"}));
    ExpectBrightWithin(1.0f);

    // A table change, then the second match on level 2, paused during its countdown.
    ClickButton("MenuCorner/RedTableButton");
    Frames(3);
    // The level row is not expected right after the change, although a level has been won; it is
    // asked for below, once a start on this table has been left.
    ASSERT_NO_FATAL_FAILURE(ExpectTheMenuWhole({"StartButton", "TwoPlayerButton"}));
    ClickButton("StartButton"); // the first start of this table
    Seconds(3.0f);
    Keys({"s"});
    ClickButton("BackButton");
    ExpectNoStartRunning();
    ASSERT_NO_FATAL_FAILURE(
        ExpectTheMenuWhole({"StartButton", "TwoPlayerButton", "Level0", "Level1"}));
    ClickButton("Level1");
    ASSERT_NO_FATAL_FAILURE(win());
    EXPECT_EQ(ScoreManager::numberOfBeatedLevels, 2);
    ASSERT_NO_FATAL_FAILURE(
        ExpectTheMenuWhole({"StartButton", "TwoPlayerButton", "Level0", "Level1", "Level2"}));
    ExpectBrightWithin(1.0f);

    // The third on level 3, left mid-play with i, then won.
    ClickButton("Level2");
    ASSERT_TRUE(RunUntil([&] { return !Idle(); }, 9.0f));
    Keys({"i"});
    ExpectNoStartRunning();
    ASSERT_NO_FATAL_FAILURE(
        ExpectTheMenuWhole({"StartButton", "TwoPlayerButton", "Level0", "Level1", "Level2"}));
    ExpectBrightWithin(1.0f);
    // Leaving with the i key was no win, so the same level is played again and only this win takes
    // the count from 2 to 3.
    ClickButton("Level2");
    ASSERT_NO_FATAL_FAILURE(win());
    EXPECT_EQ(ScoreManager::numberOfBeatedLevels, 3);
    ASSERT_NO_FATAL_FAILURE(
        ExpectTheMenuWhole({"StartButton", "TwoPlayerButton", "Level0", "Level1", "Level2"}));
    // With three levels it is the middle button, not a midpoint between two, that must stand at
    // the centre of the screen.
    EXPECT_FLOAT_EQ(Get<engine::RectTransform>(P("UI/Level1")).Position().x, screenSize.x / 2.0f)
        << "three levels stand centred";
    ExpectBrightWithin(1.0f);
}

TEST_F(MatchFlowTraps, LeavingDuringAnyPhaseOfAStartLeavesACleanMenuAndAFreeCountdown) {
    struct Phase {
        const char* name;
        float after; // seconds after the start button's click
    };
    // The first start is the short one, every later one the full one.
    for (const Phase phase : {Phase{"short start", 0.5f}, Phase{"full start, dark", 1.0f},
                              Phase{"full start, lightening", 3.0f}, Phase{"countdown", 4.8f},
                              Phase{"ball in play", 8.0f}}) {
        // The scene is kept from phase to phase, so the order of the list matters: the short start
        // has to come first, and the times of the others are meant for the full one.
        ClickButton("StartButton");
        Seconds(phase.after);
        TheShaker().ActivateSubmenuButtons();
        Frames(2);
        ClickButton("BackButton");
        ExpectNoStartRunning();
        ASSERT_NO_FATAL_FAILURE(ExpectTheMenuWhole({"StartButton", "TwoPlayerButton"}))
            << phase.name;
        // Whatever was left running gets time to show itself. A countdown left at 4.8 seconds
        // would have the ball in play by 8, well within this wait.
        Seconds(5.0f);
        EXPECT_TRUE(Idle()) << phase.name << ": nothing of that start goes on";
        ExpectBrightWithin(0.1f);
    }
    ASSERT_NO_FATAL_FAILURE(StartAndWaitForTheBall()) << "the next start counts and throws";
}

TEST_F(MatchFlowTraps, TheEndOfAMatchShowsGoalThenTheResultWithItsScore) {
    ASSERT_NO_FATAL_FAILURE(StartAndWaitForTheBall());
    // The score is set by hand so that a single real goal decides the match: 4 becomes 5, and the
    // result has to read 5 : 3.
    Manager().scorePlayer = 4;
    Manager().scoreOpponent = 3;
    ASSERT_NO_FATAL_FAILURE(ShootIntoTheRedGoal());
    ASSERT_TRUE(RunUntil([&] { return Manager().scorePlayer == 5; }, 1.0f));
    const auto& goal = Get<TextAnimation>("FootballTable/UI/Goal/Label");
    const auto& win = Get<engine::Text>("FootballTable/UI/Results/WinText");
    const auto& score = Get<engine::Text>("FootballTable/UI/Results/FinalScore");
    bool goalShown = false;
    bool overlap = false;
    bool tapTaken = false;
    bool held = false;
    // At most 360 frames, six seconds, and it stops as soon as the result counts as shown. What
    // happens on the way is latched in the flags, as none of it need last to the end.
    for (int frame = 0; frame < 60 * 6 && !Manager().MatchResultShown(); ++frame) {
        goalShown = goalShown || goal.Enabled();
        overlap = overlap || (goal.Enabled() && win.FontSize() > 0.0f);
        // Two kinds of early touch are tried. Until the win text has a size, there are short taps;
        // from then on, one finger goes down once and stays, to show that a touch begun too early
        // does not accept the result.
        if (win.FontSize() > 0.0f) {
            EXPECT_EQ(score.GetText(), "You 5 : 3 Computer");
            if (!held) {
                fingers.FingerDown(2, {200.0f, 600.0f}); // kept on the glass from now on
                held = true;
            }
        } else if (frame % 30 == 0) {
            Click({300, 700}); // taps before the result is there
            tapTaken = tapTaken || Active("FootballTable/UI/StartButton");
        }
        Frame();
    }
    EXPECT_TRUE(goalShown);
    EXPECT_FALSE(overlap) << "GOAL! goes before the result comes";
    EXPECT_FALSE(tapTaken) << "no tap answers a result not yet on screen";
    // Without the finger down, the check that it does not close the result would prove nothing.
    ASSERT_TRUE(held);
    ASSERT_TRUE(Manager().MatchResultShown());
    Frames(3);
    EXPECT_FALSE(Active("FootballTable/UI/StartButton")) << "nor a finger left on the glass";
    // The second line of the text comes only once a tap is accepted; during the loop the score
    // stood there alone.
    EXPECT_EQ(score.GetText(), "You 5 : 3 Computer\nTap to continue");
    // The old finger is lifted first, so the click that follows is a new touch and may close the
    // result.
    fingers.FingerUp(2);
    Frame();
    EXPECT_EQ(win.GetText(), "You win!");
    Click({300, 700});
    EXPECT_TRUE(Active("FootballTable/UI/StartButton"));
}

TEST_F(MatchFlowTraps, AShakeOnTheStartScreenLeavesNoDimFirstMatch) {
    Keys({"s"});
    Seconds(1.0f);
    ASSERT_NO_FATAL_FAILURE(StartAndWaitForTheBall());
    Seconds(1.0f);
    EXPECT_LE(Alpha("Dark Image"), 0.0f);
}

TEST_F(MatchFlowTraps, TheLightButtonSaysWhetherTheLightIsOn) {
    const auto& label = Get<engine::Text>(P("UI/MenuCorner/LightButton/Label"));
    EXPECT_EQ(label.GetText(), "Light on");
    ClickButton("MenuCorner/LightButton");
    EXPECT_EQ(label.GetText(), "Light off");
    // The label and the light are checked separately, since the text could change without the
    // light following.
    EXPECT_FALSE(Get<engine::Light>(P("Spot Light")).Enabled());
    ClickButton("MenuCorner/LightButton");
    EXPECT_EQ(label.GetText(), "Light on");
}

TEST_F(MatchFlowTraps, PrivacyShowsTheGamesOwnStatementAndATapClosesIt) {
    ClickButton("MenuCorner/PrivacyButton");
    ASSERT_TRUE(Active(P("UI/PrivacyPanel")));
    // Only this phrase is looked for, so the rest of the statement can be reworded without
    // breaking the test.
    EXPECT_NE(Get<engine::Text>(P("UI/PrivacyPanel/Statement"))
                  .GetText()
                  .find("collects nothing, stores nothing and sends nothing"),
              std::string::npos);
    // The click lands where the start button is, but the open panel lies over it and must take the
    // tap.
    ClickButton("StartButton"); // under the panel
    EXPECT_FALSE(Active(P("UI/PrivacyPanel")));
    EXPECT_TRUE(Active(P("UI/StartButton"))) << "the tap closed the panel, started nothing";
    // A start button that is still active does not prove that nothing began, so the chooser's own
    // flag is read as well.
    EXPECT_EQ(Dumped(P("UI/StartButton"), "StartFadeChooser", "startHappened"), false);
}

TEST_F(MatchFlowTraps, MusicSwitchedOffStaysOffOnTheNextTable) {
    ClickButton("MusicButton");
    EXPECT_FALSE(Get<MusicSwitch>(P("Music")).music_on);
    ClickButton("MenuCorner/RedTableButton");
    Frames(3);
    // Makes sure that the other table is really in play; on the old one, the silence checked below
    // would prove nothing about carrying the setting over.
    ASSERT_EQ(P(""), "RedFootballTable(Clone)/");
    EXPECT_FALSE(Get<MusicSwitch>(P("Music")).music_on);
    EXPECT_FALSE(Get<engine::AudioSource>(P("Music/StartLevel")).IsPlaying());
    EXPECT_EQ(Get<engine::Text>(P("UI/MusicButton/Label")).GetText(), "Music off");
    ClickButton("MusicButton");
    EXPECT_TRUE(Get<engine::AudioSource>(P("Music/StartLevel")).IsPlaying());
}

using ShippedStartScreen = GameTest;

TEST_F(ShippedStartScreen, TheHowToSpeaksOfTheDeviceInHand) {
    // The scene is loaded anew for each device, so no text or backend is carried over from the
    // pass before.
    for (const bool touch : {false, true}) {
        ASSERT_NO_FATAL_FAILURE(Load(kShippedScene));
        auto backend = std::make_unique<engine::HeadlessDeviceBackend>();
        backend->SetTouchScreen(touch);
        // The scene's device services take ownership of the backend, so its touch setting is made
        // before the move. The frame after it lets the texts follow the new device.
        scene->System<engine::DeviceServices>().SetBackend(std::move(backend));
        Frame();
        const std::string howTo = Get<engine::Text>("FootballTable/UI/HowTo").GetText();
        EXPECT_NE(howTo.find("swipe toward the red goal"), std::string::npos) << howTo;
        // Comparing with the flag checks both directions: without a touch screen "shake" must be
        // missing and "mouse" present, with one it is the other way round.
        EXPECT_EQ(howTo.find("shake") != std::string::npos, touch) << howTo;
        EXPECT_EQ(howTo.find("mouse") != std::string::npos, !touch) << howTo;
        EXPECT_EQ(Get<engine::Text>("FootballTable/UI/KeysHint").GetText().find("Space") !=
                      std::string::npos,
                  !touch);
    }
}

} // namespace
} // namespace game::testing
