/*
 * Runs shakes through whole frames on the loaded table and checks what the Shaker does with them.
 * A test sets the fixture's acceleration, steps a frame, then reads the Shaker, the buttons, the
 * dark overlay, the ball and the computer's rods. Part of the state is static: the submenu block,
 * whether rods can be touched, and the number of beaten levels. The block is on after set-up, so a
 * test that wants a shake to count has to clear it first. Going back to the start menu sets it
 * again.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/control/touch_manager.h"
#include "game/match/countdown.h"
#include "game/match/score_manager.h"
#include "game/match/shaker.h"
#include "game/play/ai_rod.h"
#include "game/play/ball_script.h"
#include "game/presentation/new_image_fader.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

// Compared with the squared length of the acceleration, so a device at rest measures 1 and stays
// well below it.
constexpr float kThreshold = 5.0f;

// The shipped table with a Shaker, two submenu buttons and the start menu's buttons
// hidden, as during a match.
class ShakeNavigationTest : public ShippedTableTest {
protected:
    void SetUp() override {
        // A fatal failure inside the base set-up returns from that function alone; checking it
        // here stops this one before it uses the scene.
        ASSERT_NO_FATAL_FAILURE(ShippedTableTest::SetUp());
        engine::SceneObject& ui = Object("FootballTable/UI");
        for (const char* name : {"Resume", "Back"}) {
            engine::SceneObject& button = scene->CreateObject(name, &ui);
            // Hidden at first, so that finding them shown later proves the Shaker opened them.
            button.SetActive(false);
            submenu.push_back(&button);
        }
        for (const char* name :
             {"FootballTable/UI/Level0", "FootballTable/UI/Level1", "FootballTable/UI/Level2",
              "FootballTable/UI/StartButton", "FootballTable/UI/TwoPlayerButton"}) {
            Object(name).SetActive(false);
        }
        shaker = &scene->CreateObject("Shaker").AddComponent<Shaker>();
        // The fields are filled in before the first frame, so they are in place when the Shaker
        // starts up.
        shaker->shakeThreshold = kThreshold;
        shaker->submenuButtons = submenu;
        shaker->loadLevelButtons = {&Object("FootballTable/UI/Level0"),
                                    &Object("FootballTable/UI/Level1"),
                                    &Object("FootballTable/UI/Level2")};
        shaker->singleplayerButton = &Object("FootballTable/UI/StartButton");
        shaker->multiplayerButton = &Object("FootballTable/UI/TwoPlayerButton");
        Frame(); // the Shaker's start-up
        for (engine::SceneObject* rod : scene->FindAllWithTag("OpponentRod")) {
            aiRods.push_back(rod->GetComponent<AiRod>());
        }
        // Without this count the later loops over the rods would pass on an empty list.
        ASSERT_EQ(aiRods.size(), 4u);
        log.Clear();
    }

    // The default has a squared length of 4 + 1 + 0.25 = 5.25, just above the threshold. The
    // resting value is restored afterwards, so frames run later do not count as further shakes.
    void Shake(glm::vec3 a = {2.0f, 1.0f, 0.5f}) {
        acceleration = a;
        Frame();
        acceleration = {0.0f, 0.0f, -1.0f};
    }
    bool SubmenuShown() const { return submenu[0]->ActiveSelf() && submenu[1]->ActiveSelf(); }
    newImageFader& Overlay() { return Get<newImageFader>("FootballTable/UI/Dark Image"); }
    std::vector<bool> LevelButtonsShown() {
        std::vector<bool> shown;
        for (engine::SceneObject* button : shaker->loadLevelButtons) {
            shown.push_back(button->ActiveSelf());
        }
        return shown;
    }

    Shaker* shaker = nullptr;
    std::vector<engine::SceneObject*> submenu;
    std::vector<AiRod*> aiRods;
};

TEST_F(ShakeNavigationTest, TheShakerFindsEveryOpponentRod) {
    EXPECT_EQ(shaker->opponentRods, scene->FindAllWithTag("OpponentRod"));
}

TEST_F(ShakeNavigationTest, AShakeBetweenMatchesDoesNothing) {
    // The squared length below is 75, far above the threshold, so it is the block that keeps the
    // submenu shut.
    ASSERT_TRUE(Shaker::isSubmenuAppearenceBlocked);
    Shake({5.0f, 5.0f, 5.0f});
    EXPECT_FALSE(shaker->IsSubmenuActive());
    EXPECT_FALSE(SubmenuShown());
    EXPECT_TRUE(TouchManager::areRodsTouchable);
}

TEST_F(ShakeNavigationTest, OnlyAShakeAboveTheThresholdOpensTheSubmenuAndFreezesTheRods) {
    Shaker::isSubmenuAppearenceBlocked = false;
    Shake({0.0f, 0.0f, -1.0f});
    // 1 + 4 + 0 equals the threshold, which must be exceeded, not just reached.
    Shake({1.0f, 2.0f, 0.0f}); // squared length exactly 5
    EXPECT_FALSE(shaker->IsSubmenuActive());
    EXPECT_TRUE(TouchManager::areRodsTouchable);

    Shake({2.0f, 1.0f, 0.1f}); // 5.01
    EXPECT_TRUE(shaker->IsSubmenuActive());
    EXPECT_TRUE(SubmenuShown());
    EXPECT_FALSE(TouchManager::areRodsTouchable);
    EXPECT_EQ(Overlay().order, "FadeIn");
    for (const AiRod* rod : aiRods) {
        EXPECT_TRUE(rod->isSubmenuActive);
    }
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(Overlay().AlphaValue(), 0.6f) << "the background darkens";
}

TEST_F(ShakeNavigationTest, ASecondShakeWhileTheSubmenuIsOpenDoesNothing) {
    Shaker::isSubmenuAppearenceBlocked = false;
    Shake();
    ASSERT_TRUE(shaker->IsSubmenuActive());
    // Hidden by hand as a marker: opening again would show it, while IsSubmenuActive would be true
    // either way.
    submenu[0]->SetActive(false);
    Shake();
    EXPECT_FALSE(submenu[0]->ActiveSelf()) << "the submenu was not opened again";
}

TEST_F(ShakeNavigationTest, ClosingTheSubmenuLetsTheRodsMoveAndKeepsTheBackgroundDark) {
    Shaker::isSubmenuAppearenceBlocked = false;
    Shake();
    Seconds(1.0f);
    shaker->DeactivateSubmenuButtons();
    EXPECT_FALSE(shaker->IsSubmenuActive());
    EXPECT_FALSE(submenu[0]->ActiveSelf());
    EXPECT_FALSE(submenu[1]->ActiveSelf());
    EXPECT_TRUE(TouchManager::areRodsTouchable);
    for (const AiRod* rod : aiRods) {
        EXPECT_FALSE(rod->isSubmenuActive);
    }
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Overlay().AlphaValue(), 0.6f) << "nothing lightens it";

    Shake();
    EXPECT_TRUE(shaker->IsSubmenuActive()) << "armed again";
}

TEST_F(ShakeNavigationTest, BackToTheStartMenuStopsThePlayAndShowsTheMenu) {
    Shaker::isSubmenuAppearenceBlocked = false;
    Get<BallScript>("FootballTable/Ball").ThrowInNewBall();
    // The ball must be in play here, or finding it idle later would prove nothing.
    ASSERT_EQ(Dumped("FootballTable/Ball", "BallScript", "ballIsIdle"), false);
    for (AiRod* rod : aiRods) {
        // Any value but None will do, so that the None expected below shows a reset.
        rod->myDefenseBehaviour = AiRod::DefenseBehaviour::Calmly;
    }
    Shake();
    shaker->GoBackToStartMenu();

    EXPECT_TRUE(Shaker::isSubmenuAppearenceBlocked);
    EXPECT_TRUE(Get<Countdown>("FootballTable/UI/Countdown").CountdownBlocked());
    EXPECT_FALSE(shaker->IsSubmenuActive());
    EXPECT_FALSE(SubmenuShown());
    EXPECT_EQ(Dumped("FootballTable/Ball", "BallScript", "ballIsIdle"), true);
    // Unlike closing the submenu, which frees the rods, this leaves them locked.
    EXPECT_FALSE(TouchManager::areRodsTouchable);
    for (const AiRod* rod : aiRods) {
        EXPECT_EQ(rod->myDefenseBehaviour, AiRod::DefenseBehaviour::None);
        EXPECT_FALSE(rod->isSubmenuActive);
        EXPECT_TRUE(rod->isMainmenuActive);
    }
    EXPECT_TRUE(Object("FootballTable/UI/StartButton").ActiveSelf());
    EXPECT_TRUE(Object("FootballTable/UI/TwoPlayerButton").ActiveSelf());

    Shake();
    EXPECT_FALSE(shaker->IsSubmenuActive()) << "blocked again";
}

TEST_F(ShakeNavigationTest, BackToTheStartMenuShowsTheLevelButtonsTheBeatenLevelsUnlock) {
    struct Case {
        int beaten;
        std::vector<bool> shown;
    };
    // With n levels beaten, the first n + 1 buttons show, up to all three; 3 still shows them all.
    // Counts outside 0 to 3 show none.
    for (const Case& c : {Case{0, {true, false, false}}, Case{1, {true, true, false}},
                          Case{2, {true, true, true}}, Case{3, {true, true, true}},
                          Case{4, {false, false, false}}, Case{-1, {false, false, false}}}) {
        // Hides what the previous case showed, so each result comes from its own count.
        for (engine::SceneObject* button : shaker->loadLevelButtons) {
            button->SetActive(false);
        }
        ScoreManager::numberOfBeatedLevels = c.beaten;
        shaker->GoBackToStartMenu();
        EXPECT_EQ(LevelButtonsShown(), c.shown) << c.beaten << " levels beaten";
    }
}

TEST_F(ShakeNavigationTest, AShortLevelButtonListIsShownAsFarAsItGoes) {
    // Two beaten levels would unlock three buttons, but the list now holds one, so showing them
    // has to stop at its end.
    shaker->loadLevelButtons.resize(1);
    ScoreManager::numberOfBeatedLevels = 2;
    shaker->GoBackToStartMenu();
    EXPECT_TRUE(Object("FootballTable/UI/Level0").ActiveSelf());
    EXPECT_FALSE(Object("FootballTable/UI/Level1").ActiveSelf());
}

} // namespace
} // namespace game::testing
