#include <algorithm>

#include "engine/physics/rigidbody.h"
#include "engine/platform/headless_loop.h"
#include "engine/ui/rect_transform.h"
#include "game/bot/blue_bot.h"
#include "game/match/score_manager.h"
#include "game/play/ball_script.h"
#include "game/play/catch_and_shoot.h"
#include "game_fixture.h"

namespace game::testing {
namespace {

// The bot plays the blue rods of the shipped table against the computer.
class BotTest : public ShippedTableTest {
protected:
    struct Play {
        int blueCatches = 0;
        int blueShots = 0; // a blue catch that ended with the ball moving toward red
        glm::vec3 ballAtEnd{0.0f};
    };
    Play PlayFor(float seconds, std::uint64_t seed, bool throwIn = true) {
        if (throwIn) {
            Get<BallScript>("FootballTable/Ball").ThrowInNewBall(); // as a countdown's end would
        }
        BlueBot bot(*scene, seed);
        Play play;
        bool held = false;
        double time = 0.0;
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            time += kFrame;
            scene->SetInput(bot.Poll(time, kFrame));
            scene->Tick(kFrame);
            bool holds = false;
            for (engine::SceneObject* rod : scene->FindAllWithTag("PlayerRod")) {
                holds = holds || rod->GetComponent<CatchAndShoot>()->ballCatched;
            }
            play.blueCatches += holds && !held;
            if (held && !holds &&
                Get<engine::Rigidbody>("FootballTable/Ball").Velocity().x > 1.0f) {
                ++play.blueShots;
            }
            held = holds;
        }
        play.ballAtEnd = Object("FootballTable/Ball").GetTransform().Position();
        return play;
    }
};

// It takes rods, catches the ball and shoots it toward the red goal; the same seed
// plays the same game.
TEST_F(BotTest, TheBotCatchesAndShootsTowardRed) {
    const Play play = PlayFor(60.0f, 1);
    EXPECT_GT(play.blueCatches, 0);
    EXPECT_GT(play.blueShots, 0);
}

// A ball at rest where no figure reaches it gets a stroke of the finger toward red.
TEST_F(BotTest, TheBotStrokesARestingBallBackIntoPlay) {
    Get<BallScript>("FootballTable/Ball").ThrowInNewBall();
    Seconds(0.4f); // landed, not yet caught
    engine::Rigidbody& ball = Get<engine::Rigidbody>("FootballTable/Ball");
    const glm::vec3 resting{-0.15f, 0.8425f, 0.2f}; // between two rods' backs
    // Held still for a frame, so it lies there without spin.
    ball.SetKinematic(true);
    ball.SetPosition(resting);
    Frame();
    ball.SetKinematic(false);
    Seconds(0.5f);
    ASSERT_LT(glm::distance(Object("FootballTable/Ball").GetTransform().Position(), resting),
              0.005f)
        << "nothing moves the ball by itself";
    ball.SetPosition(resting);
    const Play play = PlayFor(2.0f, 2, false);
    EXPECT_GT(play.ballAtEnd.x - resting.x, 0.05f) << "stroked toward the red goal";
}

TEST_F(GameTest, TheSameSeedPlaysTheSameGame) {
    glm::vec3 ends[2];
    for (glm::vec3& end : ends) {
        ResetClassWideState();
        engine::Random::Seed(5);
        ASSERT_NO_FATAL_FAILURE(Load(kShippedScene));
        Frame();
        TouchManager::areRodsTouchable = true;
        Get<BallScript>("FootballTable/Ball").ThrowInNewBall();
        BlueBot bot(*scene, 5);
        double time = 0.0;
        for (int frame = 0; frame < 1800; ++frame) {
            time += kFrame;
            scene->SetInput(bot.Poll(time, kFrame));
            scene->Tick(kFrame);
        }
        end = Object("FootballTable/Ball").GetTransform().Position();
    }
    EXPECT_EQ(ends[0], ends[1]);
}

} // namespace
} // namespace game::testing

namespace game::testing {
namespace {

TEST_F(GameTest, TheBotBeginsTheMatchWithTheStartButton) {
    ASSERT_NO_FATAL_FAILURE(Load(kShippedScene));
    Frame();
    ASSERT_FALSE(TouchManager::areRodsTouchable) << "nothing is playable before the start";
    BlueBot bot(*scene, 3);
    double time = scene->GetTime().time;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        time += kFrame;
        scene->SetInput(bot.Poll(time, kFrame));
        scene->Tick(kFrame);
    }
    EXPECT_TRUE(TouchManager::areRodsTouchable);
    EXPECT_TRUE(Get<engine::Renderer>("FootballTable/Ball").Visible())
        << "the countdown has thrown the ball in";
}

// A start button that shows only after the bot has begun looking is still tapped.
TEST_F(GameTest, TheBotTapsAStartButtonThatShowsLater) {
    ASSERT_NO_FATAL_FAILURE(Load(kShippedScene));
    Frame();
    engine::SceneObject& start = Object("FootballTable/UI/StartButton");
    start.SetActive(false);
    BlueBot bot(*scene, 3);
    double time = scene->GetTime().time;
    for (int frame = 0; frame < 60; ++frame) {
        time += kFrame;
        scene->SetInput(bot.Poll(time, kFrame));
        scene->Tick(kFrame);
    }
    start.SetActive(true);
    const std::vector<engine::Touch> touches = bot.Poll(time + kFrame, kFrame).touches;
    const glm::vec2 button = start.GetComponent<engine::RectTransform>()->Position();
    EXPECT_TRUE(std::any_of(touches.begin(), touches.end(), [&](const engine::Touch& touch) {
        return touch.phase == engine::TouchPhase::Began && touch.position == button;
    }));
}

} // namespace
} // namespace game::testing

namespace game::testing {
namespace {

struct MatchEnd {
    int blue = 0;
    int red = 0;
    double seconds = 0.0;
};

class AutoplayTest : public GameTest {
protected:
    // A whole match as `--autoplay` plays it: from the start button to the result.
    MatchEnd PlayMatch(std::uint64_t seed) {
        ResetClassWideState();
        engine::Random::Seed(seed);
        Load(kShippedScene);
        BlueBot bot(*scene, seed);
        const ScoreManager& score = Get<ScoreManager>("FootballTable");
        while (!score.isWaitingForAcceptMatchResultTouchSinglePlayer &&
               scene->GetTime().time < 20 * 60) {
            engine::RunHeadless(*scene, &bot, {.frames = 1});
        }
        return {score.scorePlayer, score.scoreOpponent, scene->GetTime().time};
    }
};

TEST_F(AutoplayTest, ASeededAutoplayMatchEndsAtFiveGoalsTheSameWayTwice) {
    const MatchEnd first = PlayMatch(4);
    EXPECT_EQ(std::max(first.blue, first.red), 5);
    EXPECT_LT(std::min(first.blue, first.red), 5);
    const MatchEnd second = PlayMatch(4);
    EXPECT_EQ(second.blue, first.blue);
    EXPECT_EQ(second.red, first.red);
    EXPECT_EQ(second.seconds, first.seconds);
}

} // namespace
} // namespace game::testing
