#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "game/match/all_levels_cheat.h"
#include "game/match/countdown.h"
#include "game/match/debug_win.h"
#include "game/match/score_manager.h"
#include "game/match/shaker.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

class DebugKeysTest : public ShippedTableTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ShippedTableTest::SetUp());
        score = &Get<ScoreManager>("FootballTable");
        // A second active debugWin would answer the same key press and blur which one caused the
        // result.
        Get<debugWin>("FootballTable").SetEnabled(false); // each case brings its own
        // With a limit of 1, the score one short of the limit would be 0, and the expected log
        // lines could not tell the jump from the start.
        ASSERT_GT(score->BlueScoreCubeCount(), 1);
    }

    // The fields are filled in before the first frame, so the component already has its score
    // manager and its flag when it starts up.
    debugWin& AddDebugWin(bool active = true) {
        auto& keys = scene->CreateObject("Debug").AddComponent<debugWin>();
        keys.scoreManager = score;
        keys.isDebugCheatingActive = active;
        Frame(); // start-up
        return keys;
    }
    // Ticks the scene directly, with the keys in that tick's input.
    void Press(std::vector<std::string> keys) {
        engine::InputFrame input;
        input.keysPressed = std::move(keys);
        scene->SetInput(std::move(input));
        scene->Tick(kFrame);
    }
    // Returns the score lines in log order, counted from the last time the log was cleared.
    std::vector<std::string> ScoreLines() const {
        std::vector<std::string> lines;
        for (const std::string& text : log.Texts()) {
            if (text.starts_with("scorePlayer=")) {
                lines.push_back(text);
            }
        }
        return lines;
    }

    ScoreManager* score = nullptr;
};

TEST_F(DebugKeysTest, KeyWWinsTheRunningMatchAtOnceAndNothingElse) {
    AddDebugWin();
    const int limit = score->BlueScoreCubeCount();
    Press({"w"});
    EXPECT_TRUE(ScoreLines().empty()) << "no match runs yet";

    Shaker::isSubmenuAppearenceBlocked = false; // as a game start leaves it
    Press({"w"});
    // The score jumps to one short of the limit and the last point is then scored on its own: a
    // limit of 5 would give 0, 4, 5.
    EXPECT_EQ(ScoreLines(),
              (std::vector<std::string>{"scorePlayer=0", "scorePlayer=" + std::to_string(limit - 1),
                                        "scorePlayer=" + std::to_string(limit)}));
    EXPECT_EQ(score->scorePlayer, limit);
    EXPECT_EQ(ScoreManager::numberOfBeatedLevels, 1);
    EXPECT_TRUE(score->WonThisLevel(ScoreManager::Level::STARTLEVEL));
    // Both delays run one after the other before the result can be accepted; the extra 0.1 s keeps
    // the check off the exact boundary.
    Seconds(score->timeBeforeWINTextAppears + score->timeBeforeMenuAppears + 0.1f);
    EXPECT_TRUE(score->isWaitingForAcceptMatchResultTouchSinglePlayer);

    log.Clear();
    Press({"w"});
    EXPECT_TRUE(ScoreLines().empty()) << "a match that is over has no second end";
    EXPECT_EQ(score->scorePlayer, limit);
}

TEST_F(DebugKeysTest, KeyWDoesNothingToAPausedMatch) {
    AddDebugWin();
    Shaker::isSubmenuAppearenceBlocked = false;
    Get<Shaker>("FootballTable/UI").ActivateSubmenuButtons();
    Press({"w"});
    EXPECT_TRUE(ScoreLines().empty());
    EXPECT_EQ(score->scorePlayer, 0);
}

TEST_F(DebugKeysTest, KeyIReturnsToTheMenuAsMainMenuDoes) {
    AddDebugWin();
    Shaker::isSubmenuAppearenceBlocked = false;
    Shaker& shaker = Get<Shaker>("FootballTable/UI");
    shaker.ActivateSubmenuButtons();
    Frame();
    ASSERT_TRUE(scene->Paused());
    engine::SceneObject& start = Object("FootballTable/UI/StartButton");
    // Hidden by hand, so that finding it active afterwards can be credited to the key.
    start.SetActive(false);
    Press({"i"});
    EXPECT_TRUE(start.ActiveSelf());
    EXPECT_FALSE(shaker.IsSubmenuActive());
    EXPECT_FALSE(Object("FootballTable/UI/ResumeButton").ActiveSelf());
    EXPECT_FALSE(scene->Paused());
    EXPECT_TRUE(Shaker::isSubmenuAppearenceBlocked);
    EXPECT_TRUE(Get<Countdown>("FootballTable/UI/Countdown").CountdownBlocked());
    EXPECT_TRUE(ScoreLines().empty());
}

// The score manager has to stay enabled with the flag cleared, since ordinary matches depend on
// it.
TEST_F(DebugKeysTest, ClearingTheFlagSwitchesOffTheKeysButNotTheReferee) {
    Shaker::isSubmenuAppearenceBlocked = false;
    AddDebugWin(false);
    EXPECT_TRUE(score->Enabled());
    Press({"w"});
    Press({"i"});
    EXPECT_TRUE(ScoreLines().empty());
    EXPECT_FALSE(Shaker::isSubmenuAppearenceBlocked) << "i did not leave the match";
}

class AllLevelsCheatTest : public DebugKeysTest {
protected:
    static constexpr const char* kMusicButton = "FootballTable/UI/MusicButton";

    // The base set-up comes first because it loads the scene and fills in score, which AllWon
    // reads.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DebugKeysTest::SetUp());
        // The shipped scene's own hidden unlock, on its music button.
        musicButton = &Get<engine::Button>(kMusicButton);
        cheat = &Get<AllLevelsCheat>(kMusicButton);
    }
    // Time also passes after the last tap, so that wait adds to any pause that follows.
    void Taps(int count, float apart) {
        for (int i = 0; i < count; ++i) {
            musicButton->OnClick().Invoke();
            Seconds(apart);
        }
    }
    // Reads the counter from the component's dumped state.
    int Count() { return Dumped(kMusicButton, "AllLevelsCheat", "intCounter").get<int>(); }
    bool AllWon() const {
        return score->WonThisLevel(ScoreManager::Level::STARTLEVEL) &&
               score->WonThisLevel(ScoreManager::Level::EGYPT) &&
               score->WonThisLevel(ScoreManager::Level::ARTSY);
    }

    engine::Button* musicButton = nullptr;
    AllLevelsCheat* cheat = nullptr;
};

// Both calls hang on the same click, so each tap toward the unlock also toggles the music.
TEST_F(AllLevelsCheatTest, TheTapsAreCountedBesideTheMusicSwitch) {
    ASSERT_EQ(musicButton->OnClick().Calls().size(), 2u);
    EXPECT_EQ(musicButton->OnClick().Calls()[0].Operation(), "ToggleMusic");
    EXPECT_EQ(musicButton->OnClick().Calls()[1].Operation(), "myListener");
}

TEST_F(AllLevelsCheatTest, TenQuickTapsUnlockEveryLevel) {
    Taps(9, 0.5f);
    EXPECT_EQ(Count(), 9);
    EXPECT_EQ(ScoreManager::numberOfBeatedLevels, 0);
    Taps(1, 0.1f);
    // The count of beaten levels is 2 although three levels are marked as won, and the tap counter
    // returns to 0 for a new series.
    EXPECT_EQ(ScoreManager::numberOfBeatedLevels, 2);
    EXPECT_TRUE(AllWon());
    EXPECT_EQ(Count(), 0);
    EXPECT_FALSE(Object("FootballTable/UI/Level2").ActiveSelf())
        << "the menu shows them when rebuilt";
}

TEST_F(AllLevelsCheatTest, APauseOfMoreThanASecondStartsTheCountAgain) {
    Taps(9, 0.5f);
    // Together with the 0.5 s after the ninth tap this makes a gap of 2 s. The late tap is the
    // tenth in all, yet it counts as the first of a new series, so the counter reads 1 and nothing
    // is unlocked.
    Seconds(1.5f);
    Taps(1, 0.1f);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(ScoreManager::numberOfBeatedLevels, 0);
    EXPECT_FALSE(AllWon());
}

} // namespace
} // namespace game::testing
