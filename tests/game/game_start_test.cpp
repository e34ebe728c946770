/*
 * Follows a game start from the button press to the throw-in: fades, score reset, level textures,
 * music and countdown. The fixture extends the small match table by editing its JSON before it is
 * loaded, then registers silent clips once the scene exists. Starts run over simulated seconds, so
 * a test triggers one, lets time pass and then reads the state, sometimes just before and just
 * after a step is due. The rods' touchable flag and the countdown block are static and not tied to
 * one object.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/render/renderer.h"
#include "game/match/shaker.h"
#include "game/match/start_fade_chooser.h"
#include "game/play/ai_rod.h"
#include "game/presentation/audio_theme_script.h"
#include "game/presentation/background_fader.h"
#include "game/presentation/music_switch.h"
#include "game/presentation/new_image_fader.h"
#include "game/presentation/texture_changer.h"
#include "match_fixture.h"

namespace game::testing {
namespace {

// The match table with a start screen, a themed table top and three music tracks.
class GameStartTest : public MatchTest {
protected:
    void Edit(engine::Json& file) override {
        // Reached by position: the first object's second component. Reordering the base fixture
        // would put these fields on another component.
        engine::Json& fields = file["objects"][0]["components"][1]["fields"];
        fields["textureObjects"] = {"Table/Tabletop"};
        fields["musicSources"] = {"Music/Start", "Music/Egypt", "Music/Artsy"};
        fields["musicSwitch"] = "Music";
        // The position in the list is the level: felt for 0, sand for 1 and paint for 2.
        ChildNamed(file["objects"][0], "Tabletop")["components"].push_back(engine::Json::parse(R"(
            {"type": "TextureChanger", "fields": {"textures": ["felt", "sand", "paint"]}})"));
        ChildNamed(file["objects"][0], "Tabletop")["components"].push_back(
            engine::Json::parse(R"({"type": "Renderer"})"));
        // The tracks stand in the same order here as in the table's own list, since a level index
        // picks from them: 0 Start, 1 Egypt, 2 Artsy.
        file["objects"].push_back(engine::Json::parse(R"({"name": "Music", "components": [
            {"type": "MusicSwitch", "fields": {"musicSource":
                ["Music/Start", "Music/Egypt", "Music/Artsy"]}}], "children": [
            {"name": "Start", "components": [{"type": "AudioSource", "fields": {"clip": "m0"}}]},
            {"name": "Egypt", "components": [{"type": "AudioSource", "fields": {"clip": "m1"}}]},
            {"name": "Artsy", "components": [{"type": "AudioSource", "fields": {"clip": "m2"}}]}
            ]})"));
        file["objects"].push_back(engine::Json::parse(R"({"name": "StartScreen", "components": [
            {"type": "Image"}, {"type": "BackgroundFader", "fields": {
                "background": "StartScreen", "fadeTime": 2}},
            {"type": "StartFadeChooser", "fields": {
                "backgroundFader": "StartScreen", "scoreManager": "Table"}}]})"));
    }
    void SetUp() override {
        // Has to come first, because it loads the scene whose audio system receives the clips.
        MatchTest::SetUp();
        for (const char* clip : {"m0", "m1", "m2"}) {
            // 100000 silent samples at 1000 per second last 100 s, far longer than a test here
            // plays, so a track that is not playing was stopped or never started, not finished.
            scene->System<engine::AudioSystem>().Clips().Add(
                clip, engine::AudioClip(std::vector<float>(100000, 0.0f), 1000));
        }
    }

    StartFadeChooser& Chooser() { return Get<StartFadeChooser>("StartScreen"); }
    std::string Texture() {
        return Get<engine::Renderer>("Table/Tabletop").GetMaterial().MainTexture().Name();
    }
    // One entry per track in level order, so {false, true, false} means that only level 1's track
    // plays.
    std::vector<bool> Playing() {
        std::vector<bool> playing;
        for (const char* track : {"Music/Start", "Music/Egypt", "Music/Artsy"}) {
            playing.push_back(Get<engine::AudioSource>(track).IsPlaying());
        }
        return playing;
    }
    // Plays through a game start up to the throw-in.
    void PlayStart() { Seconds(6.0f); }
    // Read through the scene dump, which also writes a component's working state.
    bool BallIdle() { return Dumped("Table/Ball", "BallScript", "ballIsIdle").get<bool>(); }
};

TEST_F(GameStartTest, TheFirstPressRunsTheShortStartAndLaterOnesTheFullStart) {
    // Serves twice: it shows that the short start leaves the score alone, and it makes the next
    // goal the third, which ends the match.
    Manager().scorePlayer = 2;
    Get<AiRod>("Table/OppMidfield").isMainmenuActive = true;
    // Blocked on purpose, so that the count seen later proves that the start lifted the block.
    Countdown::BlockCountdown();
    Chooser().StartGame();
    EXPECT_TRUE(TouchManager::areRodsTouchable);
    EXPECT_FALSE(Shaker::isSubmenuAppearenceBlocked);
    EXPECT_FALSE(Get<AiRod>("Table/OppMidfield").isMainmenuActive);
    // Looks at 1.9 s and again at 2.1 s, which pins the start of the count to two seconds with a
    // little room for frame rounding.
    Seconds(1.9f);
    EXPECT_FALSE(Count().IsCounting());
    Seconds(0.2f);
    EXPECT_TRUE(Count().IsCounting()) << "two seconds, then the count";
    EXPECT_EQ(Manager().scorePlayer, 2) << "the short start resets nothing";
    EXPECT_EQ(Get<newImageFader>("Overlays/Dark Image for Start Level").AlphaValue(), 0.0f);
    Seconds(1.0f);
    EXPECT_LT(Get<engine::Image>("StartScreen").GetColor().a, 0.5f) << "the background fades";
    Seconds(1.0f);
    EXPECT_FALSE(BallIdle());

    Manager().ScoreUpPlayer(); // the third goal: the match ends
    Seconds(3.0f);
    const glm::vec3 movedCube = BlueCube(3).GetTransform().Position();
    // Makes sure the third goal has really moved the cube; without that, the later check that it
    // is back in its place would prove nothing.
    ASSERT_NE(movedCube, BlueCube(3).StartPos());
    Chooser().StartGame();
    // After one second the overlay is already mostly dark but the score still stands. The reset
    // comes about a second later, so the player does not see the cubes jump back.
    Seconds(1.0f);
    EXPECT_GT(Get<newImageFader>("Overlays/Dark Image for Start Level").AlphaValue(), 0.5f);
    EXPECT_EQ(Manager().scorePlayer, 3);
    Seconds(1.1f);
    EXPECT_EQ(Manager().scorePlayer, 0);
    EXPECT_EQ(BlueCube(3).GetTransform().Position(), BlueCube(3).StartPos());
    EXPECT_TRUE(TouchManager::areRodsTouchable);
    EXPECT_FALSE(Active("ToSubmenu")) << "shown only as the count is requested";
    // Brings the full start to about 4.1 s, by which time the count has begun.
    Seconds(2.0f);
    EXPECT_TRUE(Active("ToSubmenu"));
    EXPECT_TRUE(Count().IsCounting());
    EXPECT_TRUE(PlaneArmed());
}

TEST_F(GameStartTest, ALevelStartAppliesItsTexturesAndMusic) {
    EXPECT_EQ(Texture(), "felt") << "the first texture from start-up";
    Manager().StartNewGame(1);
    PlayStart();
    EXPECT_EQ(Texture(), "sand");
    EXPECT_EQ(Playing(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Get<MusicSwitch>("Music").currentLevelIndex, 1);
    EXPECT_EQ(log.Count("ITS LEVEL INDEX 1 YWEEEEIII"), 1);

    Manager().StartNewGame(2);
    PlayStart();
    EXPECT_EQ(Texture(), "paint");
    EXPECT_EQ(Playing(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Manager().currentLevel, ScoreManager::Level::STARTLEVEL)
        << "only ChangeCurrentLevel changes the level";
}

TEST_F(GameStartTest, AStartOutsideTheLevelsCountsDownWithoutTheming) {
    Manager().StartNewGame(1);
    PlayStart();
    // A score to lose: the start with level 5 must still reset it, although no texture or track
    // belongs to that level. The table keeps level 1's look and music.
    Manager().scorePlayer = 2;
    Manager().StartNewGame(5);
    PlayStart();
    EXPECT_EQ(Manager().scorePlayer, 0);
    EXPECT_EQ(Texture(), "sand");
    EXPECT_EQ(Playing(), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(BallIdle()) << "the count ran";
}

TEST_F(GameStartTest, WithMusicOffAStartPlaysNothingButTheSwitchPlaysTheNewLevelLater) {
    MusicSwitch& music = Get<MusicSwitch>("Music");
    Manager().StartNewGame(0);
    PlayStart();
    music.ToggleMusic();
    EXPECT_EQ(Playing(), (std::vector<bool>{false, false, false}));
    // Starting level 2 in silence must still move the switch to the new track, or the second
    // toggle would bring back level 0's music.
    Manager().StartNewGame(2);
    PlayStart();
    EXPECT_EQ(Playing(), (std::vector<bool>{false, false, false}));
    music.ToggleMusic();
    EXPECT_EQ(Playing(), (std::vector<bool>{false, false, true}));
}

TEST_F(GameStartTest, OnlyLevelsZeroToTwoCanBeChosen) {
    // The valid level comes first; 3 and -1 must then leave it at ARTSY.
    for (int level : {2, 3, -1}) {
        Manager().ChangeCurrentLevel(level);
        EXPECT_EQ(Manager().currentLevel, ScoreManager::Level::ARTSY) << level;
    }
}

TEST_F(GameStartTest, TheBackgroundFadesOnceAndThenIgnoresRequests) {
    BackgroundFader& fader = Get<BackgroundFader>("StartScreen");
    fader.FadeOut();
    Seconds(0.25f);
    fader.FadeOut(); // changes nothing during the fade
    const float during = Get<engine::Image>("StartScreen").GetColor().a;
    // The fixture's fadeTime of 2 acts as a speed, not a duration: 0.25 s × 2 = 0.5 of the alpha
    // is gone. A fade lasting two seconds would still stand at 0.875.
    EXPECT_NEAR(during, 0.5f, 0.05f) << "two alpha per second";
    Seconds(1.0f);
    const float after = Get<engine::Image>("StartScreen").GetColor().a;
    // Not compared with exactly zero, because the last step may carry the alpha slightly below it.
    EXPECT_LE(after, 0.0f);
    fader.FadeOut();
    Seconds(0.5f);
    // Exact equality is meant: a further request must not move the alpha by even one step.
    EXPECT_EQ(Get<engine::Image>("StartScreen").GetColor().a, after);
    EXPECT_TRUE(Active("StartScreen"));
}

TEST_F(GameStartTest, TheThemeSelectorStopsWhatPlaysAndStartsTheChosenTrack) {
    auto& theme = Object("Music").AddComponent<AudioThemeScript>();
    for (const char* track : {"Music/Start", "Music/Egypt", "Music/Artsy"}) {
        theme.music.push_back(&Get<engine::AudioSource>(track));
    }
    // Started directly on the source, so the selector has to stop a track that it did not start
    // itself.
    Get<engine::AudioSource>("Music/Start").Play();
    theme.changeAudioSceme(2);
    EXPECT_EQ(Playing(), (std::vector<bool>{false, false, true}));
    // Choosing the running track again must leave it playing.
    theme.changeAudioSceme(2);
    EXPECT_EQ(Playing(), (std::vector<bool>{false, false, true}));
    // An index past the end still stops the music, but starts nothing and is logged.
    theme.changeAudioSceme(3);
    EXPECT_EQ(Playing(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(log.Contains("Music has no track 3"));
}

TEST(TextureChangerCycle, ChangeTexCyclesThroughTheTextures) {
    engine::Scene scene;
    engine::SceneObject& object = scene.CreateObject("Field");
    auto& renderer = object.AddComponent<engine::Renderer>();
    auto& changer = object.AddComponent<TextureChanger>();
    changer.textures = {"a", "b", "c"};
    // The first tick applies texture "a"; four changes then give b, c, a and b, which wraps once
    // past the end.
    scene.Tick(0.01f);
    std::string seen = renderer.GetMaterial().MainTexture().Name();
    for (int i = 0; i < 4; ++i) {
        changer.changeTex();
        seen += renderer.GetMaterial().MainTexture().Name();
    }
    EXPECT_EQ(seen, "abcab");
    // Capturing begins only here, so the message can come only from the call below, which must
    // keep the present texture "b".
    engine::LogCapture log;
    changer.ChangeTexTo(3);
    EXPECT_EQ(renderer.GetMaterial().MainTexture().Name(), "b");
    EXPECT_TRUE(log.Contains("Field has no texture 3"));
}

} // namespace
} // namespace game::testing
