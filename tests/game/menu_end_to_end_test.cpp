/*
 * Plays the shipped match through its screen, with clicks and fingers at pixel positions, and
 * checks the outcome in component state and in drawn frames. A match is started from the start
 * button, the computer's rods are stood aside, and the count before the throw-in is awaited before
 * the ball is shot. One test compares the table's brightness across two matches; the others open
 * the in-match menu and either leave for the start menu, resume, or stop there.
 */
#include "engine/ui/rect_transform.h"
#include "shipped_match_fixture.h"

namespace game::testing {
namespace {

using MenuEndToEnd = ShippedMatchTest;

// Weighs the channels by the Rec. 709 luminance factors and sums in double, so that small terms
// are not lost in a large total. An empty image gives 0 instead of a division by zero.
float MeanLuminance(const engine::RgbaImage& image) {
    double sum = 0.0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const glm::vec4 c = image.At(x, y);
            sum += 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
        }
    }
    return image.Empty() ? 0.0f : static_cast<float>(sum / (double(image.width) * image.height));
}

TEST_F(MenuEndToEnd, TheNextMatchIsPlayedOnAClearTable) {
    Click({960, 560}); // Start
    StandComputerRodsAside();
    ASSERT_EQ(CountUntilThrowIn(), (Numbers{"3", "2", "1"}));
    // Both bright frames are drawn half a second after their count, so they show the same moment
    // of a match.
    Seconds(0.5f);
    const float first = MeanLuminance(DrawFrame());
    // The later bounds are fractions of this value and would mean little on a nearly black
    // picture. At 0.5, the result must stay below 0.3 and the second match within 0.46 to 0.54.
    ASSERT_GT(first, 0.1f);

    ASSERT_NO_FATAL_FAILURE(WinTheMatch());
    EXPECT_LT(MeanLuminance(DrawFrame()), first * 0.6f) << "the result is shown over a dark table";
    Click({300, 700});                                                       // the accepting touch
    Click(Get<engine::RectTransform>("FootballTable/UI/Level0").Position()); // the full start
    StandComputerRodsAside();
    // Counting starts only once the ball is idle, so the numbers read belong to the new match.
    ASSERT_TRUE(RunUntil([&] { return BallIdle(); }, 5.0f));
    ASSERT_EQ(CountUntilThrowIn(), (Numbers{"3", "2", "1"}));
    Seconds(0.5f);
    EXPECT_NEAR(Get<newImageFader>("FootballTable/UI/Dark Image").AlphaValue(), 0.0f, 0.02f);
    EXPECT_NEAR(MeanLuminance(DrawFrame()), first, first * 0.08f) << "as bright as the first";
}

class ShakeMenuEndToEnd : public ShippedMatchTest {
protected:
    // One frame of the device jolted well past the threshold, as S or Esc does.
    void Shake() {
        acceleration = {0.0f, 0.0f, -3.0f};
        Frame();
        // Going back to the resting value makes each call a single jolt instead of one that lasts
        // into later frames.
        acceleration = {0.0f, 0.0f, -1.0f};
        Frame();
    }
    // Leaves the score at 1 with the next count finished. A failed assertion returns only from
    // this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void StartAndScoreOnce() {
        Click({960, 560}); // Start
        StandComputerRodsAside();
        ASSERT_EQ(CountUntilThrowIn(), (Numbers{"3", "2", "1"}));
        ASSERT_NO_FATAL_FAILURE(ShootIntoTheRedGoal());
        ASSERT_TRUE(RunUntil([&] { return Manager().scorePlayer == 1; }, 1.0f));
        ASSERT_TRUE(RunUntil([&] { return BallIdle(); }, 3.0f));
        ASSERT_EQ(CountUntilThrowIn(), (Numbers{"3", "2", "1"}));
    }
    glm::vec3 RodAt(std::string_view rod) {
        return Object("FootballTable/Rods/" + std::string(rod)).GetTransform().Position();
    }
    // A finger dragged across the blue striker's rod; true if the rod followed it.
    bool StrikerFollowsAFinger() {
        const glm::vec3 before = RodAt("Striker");
        // The finger goes along the table, wherever the camera is gliding to.
        const auto at = [&](int step) {
            // Each step is projected anew from a world point, since a pixel path fixed at the
            // start would drift off the rod as the camera moves. Ten steps of 0.01 take the finger
            // 0.1 toward negative z.
            return Pixel(before + glm::vec3(0.0f, 0.02f, -0.01f * static_cast<float>(step)));
        };
        fingers.FingerDown(1, at(0));
        Frame();
        for (int i = 1; i <= 10; ++i) {
            fingers.FingerMove(1, at(i));
            Frame();
        }
        fingers.FingerUp(1);
        Frame();
        // A tenth of the finger's travel is enough, so a rod that stops early at its limit still
        // counts as following.
        return std::abs(RodAt("Striker").z - before.z) > 0.01f;
    }
};

TEST_F(ShakeMenuEndToEnd, AShakeOpensTheMenuThatFreezesTheMatchAndLeadsBackToTheStart) {
    ASSERT_NO_FATAL_FAILURE(StartAndScoreOnce());
    // The counter is static and decides which level buttons the start menu offers: with one level
    // beaten, Level1 shows and Level2 does not.
    ScoreManager::numberOfBeatedLevels = 1; // as after a won match
    Shake();
    EXPECT_TRUE(Active("FootballTable/UI/ResumeButton"));
    EXPECT_TRUE(Active("FootballTable/UI/BackButton"));
    EXPECT_FALSE(TouchManager::areRodsTouchable);
    for (engine::SceneObject* rod : scene->FindAllWithTag("OpponentRod")) {
        EXPECT_TRUE(rod->GetComponent<AiRod>()->isSubmenuActive) << rod->Name();
    }
    EXPECT_FALSE(StrikerFollowsAFinger()) << "the rods are frozen";
    Seconds(1.0f);
    EXPECT_GT(Get<newImageFader>("FootballTable/UI/Dark Image").AlphaValue(), 0.5f)
        << "the table dims";

    Click(Get<engine::RectTransform>("FootballTable/UI/BackButton").Position());
    EXPECT_FALSE(Active("FootballTable/UI/ResumeButton"));
    EXPECT_FALSE(Active("FootballTable/UI/ToSubmenu"));
    EXPECT_TRUE(Active("FootballTable/UI/StartButton"));
    EXPECT_TRUE(Active("FootballTable/UI/Level0"));
    EXPECT_TRUE(Active("FootballTable/UI/Level1"));
    EXPECT_FALSE(Active("FootballTable/UI/Level2"));
    EXPECT_TRUE(Active("FootballTable/UI/MusicButton"));
    EXPECT_FALSE(TouchManager::areRodsTouchable);
    for (engine::SceneObject* rod : scene->FindAllWithTag("OpponentRod")) {
        const AiRod& ai = *rod->GetComponent<AiRod>();
        EXPECT_TRUE(ai.isMainmenuActive) << rod->Name();
        EXPECT_EQ(ai.myDefenseBehaviour, AiRod::DefenseBehaviour::None) << rod->Name();
    }
    Shake();
    EXPECT_FALSE(Active("FootballTable/UI/ResumeButton")) << "no in-match menu in the start menu";
    // The ball must stay idle for the whole wait; a count left running from the abandoned match
    // would have thrown it in.
    Seconds(3.0f);
    EXPECT_TRUE(BallIdle()) << "no countdown runs";

    Click(Get<engine::RectTransform>("FootballTable/UI/Level1").Position());
    ASSERT_TRUE(RunUntil([&] { return !BallIdle(); }, 8.0f)) << "a new match starts";
    // The abandoned match stood at 1, so 0 shows that the score was reset.
    EXPECT_EQ(Manager().scorePlayer, 0);
}

TEST_F(ShakeMenuEndToEnd, ResumeGoesOnWithTheSameMatch) {
    ASSERT_NO_FATAL_FAILURE(StartAndScoreOnce());
    Shake();
    ASSERT_TRUE(Active("FootballTable/UI/ResumeButton"));
    // Gives the table time to dim, so that the check for lightening below starts from a dark
    // picture.
    Seconds(1.0f);
    Click(Get<engine::RectTransform>("FootballTable/UI/ResumeButton").Position());
    EXPECT_FALSE(Active("FootballTable/UI/ResumeButton"));
    EXPECT_TRUE(Active("FootballTable/UI/ToSubmenu"));
    EXPECT_TRUE(TouchManager::areRodsTouchable);
    EXPECT_EQ(Manager().scorePlayer, 1);
    ASSERT_NO_FATAL_FAILURE(ShootIntoTheRedGoal());
    // Reaching 2 from the earlier 1 shows that the score was carried on, not started again.
    EXPECT_TRUE(RunUntil([&] { return Manager().scorePlayer == 2; }, 1.0f)) << "play goes on";
    EXPECT_LT(Get<newImageFader>("FootballTable/UI/Dark Image").AlphaValue(), 0.05f)
        << "the table lightens";
    EXPECT_TRUE(StrikerFollowsAFinger());
}

TEST_F(ShakeMenuEndToEnd, TheMenuButtonOpensTheSameMenu) {
    ASSERT_NO_FATAL_FAILURE(StartAndScoreOnce());
    Click(Get<engine::RectTransform>("FootballTable/UI/ToSubmenu").Position());
    EXPECT_TRUE(Active("FootballTable/UI/ResumeButton"));
    EXPECT_FALSE(TouchManager::areRodsTouchable);
}

} // namespace
} // namespace game::testing
