#include "engine/physics/rigidbody.h"
#include "game/ball/ball_script.h"
#include "game/bot/blue_bot.h"
#include "game/control/catch_and_shoot.h"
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
    Play PlayFor(float seconds, std::uint64_t seed) {
        Get<BallScript>("FootballTable/Ball").ThrowInNewBall(); // as a countdown's end would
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

} // namespace
} // namespace game::testing
