#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "game/setup/camera_movement_blocker.h"
#include "shipped_match_fixture.h"

namespace game::testing {
namespace {

struct GoalCase {
    const char* name;
    glm::vec2 button; // the start screen's button that begins the match
    bool flat;        // the 3D button switches to the flat camera once the match runs
    float goalX;      // the goal the ball is rolled into
};

void PrintTo(const GoalCase& goal, std::ostream* out) {
    *out << goal.name;
}

class ScoreViewTest : public ShippedMatchTest, public ::testing::WithParamInterface<GoalCase> {};

// A ball rolled into either goal shows well inside the picture 1.5 s after the goal, when
// the score view has turned to it, on a 16:9 screen and on a long phone.
TEST_P(ScoreViewTest, TheScoreViewShowsTheBallInTheGoalItEntered) {
    const GoalCase& goal = GetParam();
    for (const glm::vec2 screen : {glm::vec2(1920, 1080), glm::vec2(2340, 1080)}) {
        ResetClassWideState();
        fingers = engine::FingerTracker();
        screenSize = {1920, 1080}; // where the menu's buttons sit
        ASSERT_NO_FATAL_FAILURE(ShippedMatchTest::SetUp());
        Click(goal.button);
        CountUntilThrowIn();
        StandComputerRodsAside();
        if (goal.flat) {
            Get<CameraMovementBlocker>("FootballTable").CamMovement3D();
        }
        screenSize = screen;
        Seconds(1.0f);
        const int scored = Manager().scorePlayer + Manager().scoreOpponent;
        // Between the goalkeeper and the goal, rolling in.
        auto& ball = Get<engine::Rigidbody>("FootballTable/Ball");
        const float side = goal.goalX > 0 ? 1.0f : -1.0f;
        ball.SetPosition({goal.goalX - side * 0.04f, 0.8425f, 0.03f});
        ball.SetVelocity({side * 0.4f, 0.0f, 0.0f});
        ASSERT_TRUE(RunUntil(
            [&] { return Manager().scorePlayer + Manager().scoreOpponent > scored; }, 1.0f))
            << "no goal";
        Seconds(1.5f);
        const glm::vec3 at = Object("FootballTable/Ball").GetTransform().Position();
        EXPECT_GT(std::abs(at.x), 0.6f) << "the ball left the goal";
        const glm::vec3 pixel =
            scene->Find("Main Camera")->GetComponent<engine::Camera>()->WorldToScreenPoint(at);
        EXPECT_GT(pixel.z, 0.0f) << "behind the camera at " << screen.x;
        const glm::vec2 low = screen * 0.075f;
        const glm::vec2 high = screen * 0.925f;
        EXPECT_TRUE(pixel.x >= low.x && pixel.x <= high.x && pixel.y >= low.y && pixel.y <= high.y)
            << "at " << screen.x << "x" << screen.y << " the ball shows at " << pixel.x << ", "
            << pixel.y;
    }
}

constexpr glm::vec2 kStart{960, 560};
constexpr glm::vec2 kTwoPlayers{960, 415};

INSTANTIATE_TEST_SUITE_P(
    Goals, ScoreViewTest,
    ::testing::Values(GoalCase{"BlueScores3D", kStart, false, 0.6f},
                      GoalCase{"RedScores3D", kStart, false, -0.6f},
                      GoalCase{"BlueScoresFlat", kStart, true, 0.6f},
                      GoalCase{"RedScoresFlat", kStart, true, -0.6f},
                      GoalCase{"BlueScoresTwoPlayers", kTwoPlayers, false, 0.6f},
                      GoalCase{"RedScoresTwoPlayers", kTwoPlayers, false, -0.6f}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::testing
