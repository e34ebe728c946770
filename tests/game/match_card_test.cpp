#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/hud/match_card.h"
#include "game/hud/shot_speed_label.h"
#include "game/match/match_stats.h"
#include "shipped_match_fixture.h"

namespace game::testing {
namespace {

using Side = MatchStats::Side;

// A scripted match whose every shot and goal the test makes itself, counted here as it
// plays, against what the card shows with the result.
class MatchCardTest : public ShippedMatchTest {
protected:
    // One frame, counting the time each side's rods hold the ball.
    void Tick() {
        Frame();
        for (const char* tag : {"PlayerRod", "OpponentRod"}) {
            for (engine::SceneObject* rod : scene->FindAllWithTag(tag)) {
                if (rod->GetComponent<CatchAndShoot>()->ballCatched) {
                    held[tag == std::string("PlayerRod") ? 0 : 1] += kFrame;
                }
            }
        }
    }
    template <class F> bool TickUntil(F&& done, float seconds) {
        for (float t = 0; t < seconds && !done(); t += kFrame) {
            Tick();
        }
        return done();
    }
    engine::Rigidbody& Ball() { return Get<engine::Rigidbody>("FootballTable/Ball"); }
    // Lays the ball before a rod, waits for the catch, lets it settle, and shoots.
    float Shoot(std::string_view rod, glm::vec3 impulse) {
        auto& catcher = Get<CatchAndShoot>("FootballTable/Rods/" + std::string(rod));
        const glm::vec3 at =
            Object("FootballTable/Rods/" + std::string(rod)).GetTransform().Position();
        Ball().SetPosition({at.x + 0.007f, 0.8425f, 0.0f});
        Ball().SetVelocity(glm::vec3(0.0f));
        EXPECT_TRUE(TickUntil([&] { return catcher.ballCatched; }, 1.0f)) << rod;
        for (int frame = 0; frame < 20; ++frame) {
            Tick();
        }
        catcher.Shoot(impulse, false);
        return glm::length(Ball().Velocity());
    }
    // After a goal: the next ball, thrown in and landed.
    void NextBall() {
        ASSERT_TRUE(TickUntil([&] { return BallIdle(); }, 3.0f));
        ASSERT_TRUE(TickUntil([&] { return !BallIdle(); }, 5.0f));
        for (int frame = 0; frame < 30; ++frame) {
            Tick();
        }
    }
    float held[2] = {0.0f, 0.0f};
};

TEST_F(MatchCardTest, TheCardShowsTheFiguresOfTheMatchWithTheResult) {
    Click({960, 560});
    StandComputerRodsAside();
    ASSERT_TRUE(TickUntil([&] { return !BallIdle(); }, 8.0f));
    for (int frame = 0; frame < 30; ++frame) {
        Tick();
    }
    float fastest = 0.0f;
    // Red's goalkeeper clears toward blue, a shot on goal; the ball comes back off blue's
    // figures into red's goal: an own goal, red's rod being the last to let go.
    const float redShot = Shoot("OppGoalkeeper", {-0.05f, 0.0f, 0.0f});
    Tick();
    Ball().SetPosition({0.57f, 0.8425f, 0.0f});
    Ball().SetVelocity({2.0f, 0.0f, 0.0f});
    ASSERT_TRUE(TickUntil([&] { return Manager().scorePlayer == 1; }, 1.0f));
    ASSERT_NO_FATAL_FAILURE(NextBall());
    // Blue's striker shoots wide: a shot, not on goal.
    for (engine::MeshCollider* plane : Manager().scoreUpPlaneColliders) {
        plane->SetEnabled(false);
    }
    fastest = std::max(fastest, Shoot("Striker", {0.1f, 0.0f, 0.08f}));
    TickUntil([] { return false; }, 0.5f);
    // Wherever it went, a fresh ball and centred rods for the goals.
    Manager().ballScript->MakeBallIdle();
    Manager().ballScript->ThrowInNewBall();
    Manager().ResetRodPositions();
    TickUntil([] { return false; }, 0.5f);
    for (engine::MeshCollider* plane : Manager().scoreUpPlaneColliders) {
        plane->SetEnabled(true);
    }
    // Then four goals past red's goalkeeper.
    for (int goal = 2; goal <= 5; ++goal) {
        fastest = std::max(fastest, Shoot("Striker", glm::normalize(glm::vec3(0.395f, 0, 0.06f)) *
                                                         (0.05f + 0.005f * goal)));
        ASSERT_TRUE(TickUntil([&] { return Manager().scorePlayer == goal; }, 1.0f)) << goal;
        if (goal < 5) {
            ASSERT_NO_FATAL_FAILURE(NextBall());
        }
    }
    ASSERT_TRUE(TickUntil([&] { return Manager().MatchResultShown(); }, 6.0f));
    Tick();

    const MatchStats& stats = Get<MatchStats>("FootballTable");
    const MatchStats::SideFigures& blue = stats.Figures(Side::BLUE);
    const MatchStats::SideFigures& red = stats.Figures(Side::RED);
    EXPECT_EQ(blue.goals, 5);
    EXPECT_EQ(blue.shots, 5);
    EXPECT_EQ(blue.shotsOnGoal, 4);
    EXPECT_EQ(blue.ownGoals, 0);
    EXPECT_NEAR(blue.fastestShot, fastest, 1e-4f);
    EXPECT_EQ(red.goals, 0);
    EXPECT_EQ(red.shots, 1);
    EXPECT_EQ(red.shotsOnGoal, 1);
    EXPECT_NEAR(red.fastestShot, redShot, 1e-4f);
    EXPECT_EQ(red.ownGoals, 1);
    const int bluePercent = static_cast<int>(std::lround(100.0f * held[0] / (held[0] + held[1])));
    EXPECT_NEAR(stats.PossessionPercent(Side::BLUE), bluePercent, 1);
    EXPECT_EQ(stats.PossessionPercent(Side::BLUE) + stats.PossessionPercent(Side::RED), 100);

    const std::string kmh = ShotSpeedLabel::KilometresPerHour(fastest);
    const std::string possession = std::to_string(stats.PossessionPercent(Side::BLUE)) + " %";
    const std::string redPossession = std::to_string(stats.PossessionPercent(Side::RED)) + " %";
    EXPECT_EQ(Get<engine::Text>("FootballTable/UI/Results/MatchCard/Blue").GetText(),
              "Blue\n5\n5\n4\n" + possession + "\n" + kmh + "\n0");
    EXPECT_EQ(Get<engine::Text>("FootballTable/UI/Results/MatchCard/Labels").GetText(),
              " \nGoals\nShots\nShots on goal\nPossession (ball held)\nFastest shot\nOwn goals");
    EXPECT_EQ(Get<engine::Text>("FootballTable/UI/Results/MatchCard/Red").GetText(),
              "Red\n0\n1\n1\n" + redPossession + "\n" + ShotSpeedLabel::KilometresPerHour(redShot) +
                  "\n1");
    EXPECT_GT(Get<engine::Image>("FootballTable/UI/Results/MatchCard").GetColor().a, 0.0f);

    // The accepting touch takes the card away with the result; a new match counts anew.
    Click({960, 540});
    EXPECT_EQ(Get<engine::Text>("FootballTable/UI/Results/MatchCard/Blue").GetText(), "");
    EXPECT_EQ(Get<engine::Image>("FootballTable/UI/Results/MatchCard").GetColor().a, 0.0f);
    Get<engine::Button>("FootballTable/UI/Level0").OnClick().Invoke();
    ASSERT_TRUE(TickUntil([&] { return Manager().scorePlayer == 0; }, 5.0f));
    Tick();
    EXPECT_EQ(stats.Figures(Side::BLUE).shots, 0);
    EXPECT_EQ(stats.Figures(Side::RED).ownGoals, 0);
}

} // namespace
} // namespace game::testing
