/*
 * Plays one match on the shipped scene from the start button to the fifth goal, then starts the
 * next game on the level that win unlocked. It is one long test because each phase needs the state
 * the former left, so the steps cannot be reordered. Clicks and frames move the scene on, and the
 * checks between them read the score, the interface and the table. ASSERT guards steps the rest
 * depends on; EXPECT lets the run go on.
 */
#include "engine/ui/rect_transform.h"
#include "shipped_match_fixture.h"

namespace game::testing {
namespace {

using MatchEndToEnd = ShippedMatchTest;

TEST_F(MatchEndToEnd, AWholeMatchAndTheNextGameOnTheUnlockedLevel) {
    EXPECT_FALSE(TouchManager::areRodsTouchable);
    Click({960, 560}); // the start button
    // The computer's rods stand aside: this match checks the flow, not the opponent.
    for (engine::SceneObject* rod : scene->FindAllWithTag("OpponentRod")) {
        rod->GetComponent<AiRod>()->SetEnabled(false);
    }
    EXPECT_TRUE(TouchManager::areRodsTouchable);
    EXPECT_EQ(CountUntilThrowIn(), (Numbers{"3", "2", "1"}));
    EXPECT_FALSE(Active("FootballTable/UI/StartButton")) << "the menu hides";
    ASSERT_FALSE(BallIdle());
    EXPECT_TRUE(Active("FootballTable/UI/ToSubmenu"));

    for (int goal = 1; goal <= 5; ++goal) {
        // A fatal failure inside the helper only returns from the helper, so the wrapper is needed
        // to end this test as well.
        ASSERT_NO_FATAL_FAILURE(ShootIntoTheRedGoal()) << goal;
        ASSERT_TRUE(RunUntil([&] { return Manager().scorePlayer == goal; }, 1.0f)) << goal;
        // The fifth goal decides the match, so only goals 1 to 4 are followed by an idle ball and
        // a new count.
        if (goal < 5) {
            ASSERT_TRUE(RunUntil([&] { return BallIdle(); }, 3.0f)) << "the ball is made idle";
            EXPECT_EQ(CountUntilThrowIn(), (Numbers{"3", "2", "1"})) << "next ball " << goal;
        }
    }
    EXPECT_FALSE(TouchManager::areRodsTouchable) << "rods untouchable at once";
    EXPECT_FALSE(Active("FootballTable/UI/ToSubmenu"));

    bool pulsed = false;
    // The pulse is sampled on the way and latched, so it counts even if it is over when the win is
    // logged.
    ASSERT_TRUE(RunUntil(
        [&] {
            pulsed = pulsed || Get<WIN_Text>("FootballTable/UI/Results/WinText").winPulsate;
            return log.Contains("wonMatches: 1");
        },
        5.0f));
    EXPECT_TRUE(pulsed) << "the win text grew and pulses";
    EXPECT_GT(Get<engine::Text>("FootballTable/UI/Results/WinText").FontSize(), 100.0f);
    EXPECT_GE(Get<newImageFader>("FootballTable/UI/Dark Image").AlphaValue(), 0.6f);
    EXPECT_EQ(Get<engine::Text>("FootballTable/UI/Results/LoseText").FontSize(), 0.0f);
    EXPECT_FALSE(Get<engine::MeshCollider>("FootballTable/GoalRed/ScoreUpPlane").Enabled())
        << "no next ball after the deciding goal";
    for (ScoreCube* cube : BlueCubes()) {
        // A blue cube that started at z 0.10 must now stand at 0.13.
        EXPECT_NEAR(cube->GetTransform().Position().z, cube->StartPos().z + 0.03f, 1e-5f)
            << cube->Name();
    }

    Frame();           // the result is on screen
    Click({300, 700}); // the accepting touch, on no button
    EXPECT_TRUE(Active("FootballTable/UI/Level0"));
    EXPECT_TRUE(Active("FootballTable/UI/Level1"));
    EXPECT_FALSE(Active("FootballTable/UI/Level2"));
    EXPECT_TRUE(Active("FootballTable/UI/StartButton"));

    Click(Get<engine::RectTransform>("FootballTable/UI/Level1").Position()); // the second level
    EXPECT_EQ(Manager().currentLevel, ScoreManager::Level::EGYPT);
    // The level is read right after the click, the cleared score and the cubes only once these 2.1
    // seconds have run.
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
    EXPECT_EQ(PoleColor("OppStriker"), engine::Color(0.8f, 0.3f, 0.15f, 1.0f));
    EXPECT_TRUE(Get<engine::AudioSource>("FootballTable/Music/Egypt").IsPlaying());
    EXPECT_FALSE(Get<engine::AudioSource>("FootballTable/Music/StartLevel").IsPlaying());
    ASSERT_TRUE(RunUntil([&] { return BallIdle(); }, 3.0f)) << "the ball is made idle";
    EXPECT_EQ(CountUntilThrowIn(), (Numbers{"3", "2", "1"}));
    EXPECT_FALSE(BallIdle());
}

} // namespace
} // namespace game::testing
