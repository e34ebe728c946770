/*
 * Runs the menu components on a small scene written inline, where a result text and a score
 * readout both read one ScoreManager. The tests change a component directly, run frames or seconds
 * so the others can react, and then read back texts and object states. Title serves twice, as an
 * object to hide and as the label of the music button.
 */
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/match/score_manager.h"
#include "game/menu/hide_objects.h"
#include "game/presentation/music_switch.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

class MenuControlsTest : public GameTest {
protected:
    void SetUp() override {
        // The delay of 0.5, the position and the fade of 0.2 are the values the hiding test
        // measures against, so change them together with it.
        LoadText(R"({"objects": [
            {"name": "Menu", "components": [
                {"type": "HideObjects", "fields": {"objects": ["Play", "Title"], "delay": 0.5}},
                {"type": "MusicSwitch"},
                {"type": "MusicButtonLabel", "fields": {"musicSwitch": "Menu", "label": "Title",
                    "onText": "Music: on", "offText": "Music: off"}}]},
            {"name": "Play", "position": [300, 200, 0], "components": [
                {"type": "Button", "fields": {"fadeDuration": 0.2}}]},
            {"name": "Title", "components": [{"type": "Text"}]},
            {"name": "Table", "tag": "FootballTable", "components": [{"type": "ScoreManager"}]},
            {"name": "Result", "components": [{"type": "Text"},
                {"type": "MatchResultText", "fields": {"scoreManager": "Table"}}]},
            {"name": "Score", "components": [
                {"type": "ScoreReadout", "fields": {"scoreManager": "Table", "blueScore": "Score/Blue",
                    "redScore": "Score/Red", "separator": "Score/Colon", "shownWith": "Play"}}],
             "children": [{"name": "Blue", "components": [{"type": "Text"}]},
                          {"name": "Colon", "components": [{"type": "Text"}]},
                          {"name": "Red", "components": [{"type": "Text"}]}]}]})");
        // The tests read the music label and the score before running a frame of their own, so the
        // components need this one first.
        Frame();
    }
};

TEST_F(MenuControlsTest, HiddenControlsGoAfterTheDelayAndComeBackAsTheyWere) {
    engine::Transform& play = Object("Play").GetTransform();
    auto& button = Get<engine::Button>("Play");
    // Position, scale, interactability and fade are all moved off their scene values, so that a
    // control which is merely switched off cannot pass for one that was restored.
    play.SetLocalPosition({2500.0f, 1900.0f, 0.0f});
    play.SetLocalScale(glm::vec3(3.0f));
    button.SetInteractable(false);
    button.SetColors({.fadeDuration = 0.9f});

    Get<HideObjects>("Menu").Hide();
    EXPECT_FALSE(button.Enabled()) << "a leaving control takes no more clicks";
    // 0.4 s is still inside the delay of 0.5; the next 0.2 s brings it to 0.6 and past it.
    Seconds(0.4f);
    EXPECT_TRUE(Object("Play").ActiveSelf()) << "its leave animation still plays";
    Seconds(0.2f);
    EXPECT_FALSE(Object("Play").ActiveSelf());
    EXPECT_FALSE(Object("Title").ActiveSelf());
    // What comes back is the state the scene gave, not the one in force when Hide was called: 300,
    // 200 rather than 2500, 1900.
    EXPECT_EQ(play.LocalPosition(), glm::vec3(300.0f, 200.0f, 0.0f));
    EXPECT_EQ(play.LocalScale(), glm::vec3(1.0f));
    EXPECT_TRUE(button.Interactable());
    EXPECT_TRUE(button.Enabled());
    EXPECT_EQ(button.Colors().fadeDuration, 0.2f);

    Get<HideObjects>("Menu").Show();
    EXPECT_TRUE(Object("Play").ActiveSelf());
    EXPECT_TRUE(Object("Title").ActiveSelf());
}

TEST_F(MenuControlsTest, TheMusicButtonSaysWhetherMusicIsOn) {
    EXPECT_EQ(Get<engine::Text>("Title").GetText(), "Music: on");
    Get<MusicSwitch>("Menu").ToggleMusic();
    Frame();
    EXPECT_EQ(Get<engine::Text>("Title").GetText(), "Music: off");
}

// The score comes up with the result text, names the sides as the mode has them, and
// says what a touch does only once a touch is taken.
TEST_F(MenuControlsTest, AFinishedMatchShowsItsScoreWithTheResult) {
    auto& manager = Get<ScoreManager>("Table");
    // With both waits at one second, the samples at 0.9, 1.1 and 2.1 s fall before the result,
    // between the result and the tap line, and after both.
    manager.timeBeforeWINTextAppears = 1.0f;
    manager.timeBeforeMenuAppears = 1.0f;
    const auto result = [&] {
        return Get<engine::Text>("Result").GetText();
    };
    // Both modes run on the same manager, so the second pass also needs the first to have been
    // ended properly.
    for (const bool single : {true, false}) {
        manager.isSingleplayer = single;
        manager.scorePlayer = 5;
        manager.scoreOpponent = 3;
        Frame();
        EXPECT_EQ(result(), "") << "not while the match runs";
        manager.StartEndOfMatchRoutine(ScoreManager::Winner::PLAYER);
        Seconds(0.9f);
        EXPECT_EQ(result(), "") << "not before the result";
        Seconds(0.2f);
        const std::string score = single ? "You 5 : 3 Computer" : "Blue 5 : 3 Red";
        EXPECT_EQ(result(), score);
        Seconds(1.0f);
        EXPECT_EQ(result(), score + "\nTap to continue");
        manager.StopLevelStartMainMenu();
        Frame();
        EXPECT_EQ(result(), "");
    }
}

TEST_F(MenuControlsTest, TheReadoutFollowsTheScoreWhileAMatchIsOn) {
    auto& manager = Get<ScoreManager>("Table");
    // The three texts are joined, so an empty string means the separator has gone as well as the
    // numbers.
    const auto shown = [&] {
        return Get<engine::Text>("Score/Blue").GetText() +
               Get<engine::Text>("Score/Colon").GetText() +
               Get<engine::Text>("Score/Red").GetText();
    };
    EXPECT_EQ(shown(), "0:0");
    manager.scorePlayer = 2;
    manager.scoreOpponent = 4;
    Frame();
    EXPECT_EQ(shown(), "2:4");
    Object("Play").SetActive(false);
    Frame();
    EXPECT_EQ(shown(), "") << "hidden with the object it follows";
}

} // namespace
} // namespace game::testing
