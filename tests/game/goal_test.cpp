#include "engine/physics/rigidbody.h"
#include "game/presentation/text_animation.h"
#include "shipped_match_fixture.h"

namespace game::testing {
namespace {

using Goals = ShippedMatchTest;

// The red goal box's inside: behind its mouth, short of its back, between its sides.
bool InsideTheRedGoal(glm::vec3 p) {
    return p.x > 0.6f && p.x < 0.68f && std::abs(p.z) < 0.1f && p.y > 0.82f && p.y < 0.9f;
}

// A ball that went in stays in: the back and the net take its speed, whether it came
// hard, soft, along the middle or into a corner, and the ball waits there until it is
// taken for the next throw-in.
TEST_F(Goals, AScoredBallIsStillInTheGoalTwoSecondsLater) {
    Click({960, 560});
    StandComputerRodsAside();
    ASSERT_EQ(CountUntilThrowIn(), (Numbers{"3", "2", "1"}));
    struct Shot {
        float speed; // m/s
        float z;     // where it crosses the mouth
        float angle; // radians off straight
    };
    const Shot shots[] = {{4.0f, 0.0f, 0.0f},    {2.0f, 0.06f, 0.1f},  {0.6f, -0.05f, 0.0f},
                          {5.0f, -0.08f, -0.3f}, {3.0f, 0.085f, 0.4f}, {1.0f, 0.0f, -0.5f}};
    auto& ball = Get<engine::Rigidbody>("FootballTable/Ball");
    int goals = 0;
    for (const Shot& shot : shots) {
        if (BallIdle()) {
            ASSERT_EQ(CountUntilThrowIn(), (Numbers{"3", "2", "1"}));
        }
        // Past the red goalkeeper, on its way in.
        ball.SetPosition({0.57f, 0.8425f, shot.z - 0.03f * std::tan(shot.angle)});
        ball.SetVelocity(shot.speed * glm::vec3(std::cos(shot.angle), 0.0f, std::sin(shot.angle)));
        ASSERT_TRUE(RunUntil([&] { return Manager().scorePlayer == goals + 1; }, 1.0f))
            << shot.speed << " " << shot.z;
        ++goals;
        Seconds(2.0f);
        EXPECT_FALSE(BallIdle()) << "the ball is not yet taken away";
        const glm::vec3 p = Object("FootballTable/Ball").GetTransform().Position();
        EXPECT_TRUE(InsideTheRedGoal(p)) << "shot at " << shot.speed << " m/s, z " << shot.z
                                         << ": ball at " << p.x << " " << p.y << " " << p.z;
        ASSERT_TRUE(RunUntil([&] { return BallIdle(); }, 2.0f)) << "then it is";
        if (goals == 4) {
            break; // the fifth goal would end the match
        }
    }
}

// Each goal, for either side, brings up "GOAL!" with a bounce and the goal sound; the
// label is gone again before the next ball, and no label shows before the first goal.
TEST_F(Goals, EveryGoalShowsTheLabelAndPlaysTheSound) {
    const auto& text = Get<engine::Text>("FootballTable/UI/Goal/Label");
    const auto& sound = Get<engine::AudioSource>("FootballTable/UI/Goal");
    scene->System<engine::AudioSystem>().Clips().Add(
        sound.ClipName(), engine::AudioClip(std::vector<float>(10000, 0.0f), 1000));
    const auto& effect = Get<TextAnimation>("FootballTable/UI/Goal/Label");
    const auto shown = [&] {
        return text.GetColor().a > 0.0f && text.FontSize() > 0.0f;
    };
    // Between its blinks the label is clear for a moment; resting, it stays clear.
    const auto gone = [&] {
        return !effect.Enabled() && !shown();
    };
    Click({960, 560});
    StandComputerRodsAside();
    ASSERT_EQ(CountUntilThrowIn(), (Numbers{"3", "2", "1"}));
    EXPECT_TRUE(gone()) << "nothing before a goal";
    auto& ball = Get<engine::Rigidbody>("FootballTable/Ball");
    for (const float side : {1.0f, -1.0f, 1.0f}) {
        const int before = Manager().scorePlayer + Manager().scoreOpponent;
        ball.SetPosition({0.57f * side, 0.8425f, 0.0f});
        ball.SetVelocity({2.0f * side, 0.0f, 0.0f});
        ASSERT_TRUE(RunUntil(
            [&] { return Manager().scorePlayer + Manager().scoreOpponent == before + 1; }, 1.0f));
        Frame();
        EXPECT_EQ(text.GetText(), "GOAL!");
        EXPECT_TRUE(shown());
        EXPECT_TRUE(sound.IsPlaying());
        float largest = 0.0f;
        RunUntil(
            [&] {
                largest = std::max(largest, text.FontSize());
                return false;
            },
            0.6f);
        EXPECT_GT(largest, effect.minTextSize + 30.0f) << "it bounced";
        ASSERT_TRUE(RunUntil(gone, 2.5f)) << "and goes";
        ASSERT_FALSE(BallIdle()) << "before the ball is taken";
        ASSERT_TRUE(RunUntil([&] { return BallIdle(); }, 1.0f));
        ASSERT_EQ(CountUntilThrowIn(), (Numbers{"3", "2", "1"}));
        EXPECT_TRUE(gone()) << "the label stays away during the countdown";
    }
}

} // namespace
} // namespace game::testing
