#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "game/ai/ai_rod.h"
#include "game/control/catch_and_shoot.h"
#include "game/match/score_cube.h"
#include "game/match/score_manager.h"
#include "game/presentation/new_image_fader.h"
#include "game/presentation/win_text.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

// The shipped scene from the start screen to the end of a match and into the next game,
// with clicks and touches through the real input path.
class MatchEndToEnd : public GameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Load(kShippedScene));
        for (const char* clip : {"musicStartLevel", "musicEgypt", "musicArtsy"}) {
            scene->System<engine::AudioSystem>().Clips().Add(
                clip, engine::AudioClip(std::vector<float>(100000, 0.0f), 1000));
        }
        Frame();
    }

    ScoreManager& Manager() { return Get<ScoreManager>("FootballTable"); }
    // The idle ball of this table waits hidden.
    bool BallIdle() { return !Get<engine::Renderer>("FootballTable/Ball").Visible(); }
    bool Active(std::string_view path) { return Object(path).ActiveInHierarchy(); }
    void Click(glm::vec2 pixel) {
        fingers.FingerDown(0, pixel);
        Frame();
        fingers.FingerUp(0);
        Frame();
    }
    // Runs frames until the condition holds, at most the given time; false if it never did.
    template <class F> bool RunUntil(F&& done, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (done()) {
                return true;
            }
            Frame();
        }
        return done();
    }
    // The numbers the countdown shows until the ball is thrown in, each once.
    std::vector<std::string> CountUntilThrowIn() {
        std::vector<std::string> shown;
        const auto& label = Get<engine::Text>("UI/Countdown");
        RunUntil(
            [&] {
                if (label.FontSize() > 0 && (shown.empty() || shown.back() != label.GetText())) {
                    shown.push_back(label.GetText());
                }
                return !BallIdle();
            },
            8.0f);
        return shown;
    }
    // A placed shot: the ball laid before the middle striker, which catches it and shoots
    // it past the red goalkeeper into the red goal.
    void ShootIntoTheRedGoal() {
        Seconds(0.5f); // lets the thrown-in ball land on the table top
        auto& ball = Get<engine::Rigidbody>("FootballTable/Ball");
        auto& striker = Get<CatchAndShoot>("FootballTable/Rods/Striker");
        ball.SetPosition({0.232f, 0.8425f, 0.0f});
        ball.SetVelocity(glm::vec3(0.0f));
        ASSERT_TRUE(RunUntil([&] { return striker.ballCatched; }, 1.0f)) << "no catch";
        Seconds(0.3f); // the catch must settle before a shot
        striker.Shoot(glm::normalize(glm::vec3(0.395f, 0.0f, 0.06f)) * 0.06f, false);
    }
    std::vector<ScoreCube*> BlueCubes() {
        std::vector<ScoreCube*> cubes;
        for (int i = 1; i <= 5; ++i) {
            cubes.push_back(&Get<ScoreCube>("ScoreCubes/LittleBlueCube" + std::to_string(i)));
        }
        return cubes;
    }
    engine::Color PoleColor(std::string_view rod) {
        return Get<engine::Renderer>("FootballTable/Rods/" + std::string(rod) + "/Pole")
            .GetMaterial()
            .GetColor();
    }
    using Numbers = std::vector<std::string>;
};

TEST_F(MatchEndToEnd, AWholeMatchAndTheNextGameOnTheUnlockedLevel) {
    EXPECT_FALSE(TouchManager::areRodsTouchable);
    Click({960, 560}); // the start button
    // The computer's rods stand aside: this match checks the flow, not the opponent.
    for (engine::SceneObject* rod : scene->FindAllWithTag("OpponentRod")) {
        rod->GetComponent<AiRod>()->SetEnabled(false);
    }
    EXPECT_FALSE(Active("UI/StartButton")) << "the menu hides";
    EXPECT_TRUE(TouchManager::areRodsTouchable);
    EXPECT_EQ(CountUntilThrowIn(), (Numbers{"3", "2", "1"}));
    ASSERT_FALSE(BallIdle());
    EXPECT_TRUE(Active("UI/ToSubmenu"));

    for (int goal = 1; goal <= 5; ++goal) {
        ASSERT_NO_FATAL_FAILURE(ShootIntoTheRedGoal()) << goal;
        ASSERT_TRUE(RunUntil([&] { return Manager().scorePlayer == goal; }, 1.0f)) << goal;
        if (goal < 5) {
            ASSERT_TRUE(RunUntil([&] { return BallIdle(); }, 2.0f)) << "the ball is made idle";
            EXPECT_EQ(CountUntilThrowIn(), (Numbers{"3", "2", "1"})) << "next ball " << goal;
        }
    }
    EXPECT_FALSE(TouchManager::areRodsTouchable) << "rods untouchable at once";
    EXPECT_FALSE(Active("UI/ToSubmenu"));

    bool pulsed = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            pulsed = pulsed || Get<WIN_Text>("UI/Results/WinText").winPulsate;
            return log.Contains("wonMatches: 1");
        },
        5.0f));
    EXPECT_TRUE(pulsed) << "the win text grew and pulses";
    EXPECT_GT(Get<engine::Text>("UI/Results/WinText").FontSize(), 100.0f);
    EXPECT_GE(Get<newImageFader>("UI/Dark Image").AlphaValue(), 0.6f);
    EXPECT_EQ(Get<engine::Text>("UI/Results/LoseText").FontSize(), 0.0f);
    EXPECT_FALSE(Get<engine::MeshCollider>("FootballTable/GoalRed/ScoreUpPlane").Enabled())
        << "no next ball after the deciding goal";
    for (ScoreCube* cube : BlueCubes()) {
        EXPECT_NEAR(cube->GetTransform().Position().z, cube->StartPos().z - 0.03f, 1e-5f)
            << cube->Name();
    }

    Click({300, 700}); // the accepting touch, on no button
    EXPECT_TRUE(Active("UI/Level0"));
    EXPECT_TRUE(Active("UI/Level1"));
    EXPECT_FALSE(Active("UI/Level2"));
    EXPECT_TRUE(Active("UI/SinglePlayerButton"));

    Click({960, 240}); // level 1's button: the second level
    EXPECT_EQ(Manager().currentLevel, ScoreManager::Level::EGYPT);
    Seconds(2.1f);
    EXPECT_EQ(Manager().scorePlayer, 0);
    for (ScoreCube* cube : BlueCubes()) {
        EXPECT_EQ(cube->GetTransform().Position(), cube->StartPos()) << cube->Name();
    }
    EXPECT_EQ(Get<engine::Renderer>("FootballTable/Tabletop").GetMaterial().MainTexture().Name(),
              "field_sand");
    EXPECT_EQ(Get<engine::Renderer>("FootballTable/Walls/SideWallNear")
                  .GetMaterial()
                  .MainTexture()
                  .Name(),
              "frame_stone");
    EXPECT_EQ(PoleColor("Striker"), engine::Color(0.3f, 0.75f, 0.95f, 1.0f));
    EXPECT_EQ(PoleColor("OppStriker"), engine::Color(0.95f, 0.6f, 0.2f, 1.0f));
    EXPECT_TRUE(Get<engine::AudioSource>("Music/Egypt").IsPlaying());
    EXPECT_FALSE(Get<engine::AudioSource>("Music/StartLevel").IsPlaying());
    ASSERT_TRUE(RunUntil([&] { return BallIdle(); }, 2.0f)) << "the ball is made idle";
    EXPECT_EQ(CountUntilThrowIn(), (Numbers{"3", "2", "1"}));
    EXPECT_FALSE(BallIdle());
}

} // namespace
} // namespace game::testing
