#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "game/hud/shot_speed_label.h"
#include "game/match/match_stats.h"
#include "shipped_match_fixture.h"

namespace game::testing {
namespace {

using engine::Touch;
using engine::TouchPhase;

class ShotSpeedTest : public ShippedMatchTest {
protected:
    void Begin() {
        Click({960, 560});
        StandComputerRodsAside();
        ASSERT_EQ(CountUntilThrowIn(), (Numbers{"3", "2", "1"}));
        Seconds(0.5f); // the thrown-in ball lands on the table top
    }
    MatchStats& Stats() { return Get<MatchStats>("FootballTable"); }
    engine::Text& Label() { return Get<engine::Text>("FootballTable/UI/ShotSpeed"); }
    engine::Rigidbody& Ball() { return Get<engine::Rigidbody>("FootballTable/Ball"); }
    // Lays the ball before a rod's middle figure and waits until the rod holds it.
    void CatchAt(std::string_view rod, const std::vector<Touch>& touches = {}) {
        auto& catcher = Get<CatchAndShoot>("FootballTable/Rods/" + std::string(rod));
        const glm::vec3 at =
            Object("FootballTable/Rods/" + std::string(rod)).GetTransform().Position();
        // The last shot may have come back to a rod: it lets go first, without a push.
        for (const char* side : {"PlayerRod", "OpponentRod"}) {
            for (engine::SceneObject* holder : scene->FindAllWithTag(side)) {
                auto* hold = holder->GetComponent<CatchAndShoot>();
                if (hold->ballCatched) {
                    hold->Shoot(glm::vec3(0.0f), false);
                }
            }
        }
        Ball().SetPosition({at.x + 0.007f, 0.8425f, 0.0f});
        Ball().SetVelocity(glm::vec3(0.0f));
        for (int frame = 0; frame < 60 && !catcher.ballCatched; ++frame) {
            FrameWith(touches);
        }
        ASSERT_TRUE(catcher.ballCatched) << rod << " did not catch";
        for (int frame = 0; frame < 20; ++frame) {
            FrameWith(touches); // a catch settles before a shot
        }
    }
    void DisarmGoals() {
        for (engine::MeshCollider* plane : Manager().scoreUpPlaneColliders) {
            plane->SetEnabled(false);
        }
    }
};

// A swipe's shot counts the speed the ball left the rod with, and a hard one shows it in
// km/h in blue; a soft one shows nothing.
TEST_F(ShotSpeedTest, EachSwipesShotCountsTheSpeedTheBallLeftWith) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    DisarmGoals(); // each swipe shoots toward the red goal; none may end the case
    struct Swipe {
        glm::vec2 delta; // pixels in one frame, toward the red goal and a little across
        bool hard;       // past 5 m/s
    };
    const Swipe swipes[] = {
        {{18, 0}, false}, {{35, 4}, false}, {{80, -6}, true}, {{150, 12}, true}};
    int shots = 0;
    for (const Swipe& swipe : swipes) {
        SCOPED_TRACE(::testing::Message() << swipe.delta.x << " " << swipe.delta.y);
        glm::vec2 finger = Pixel(Object("FootballTable/Rods/Striker").GetTransform().Position() +
                                 glm::vec3(0.0f, 0.045f, 0.0f)); // the top of its touch capsule
        const Touch down{.fingerId = 0, .phase = TouchPhase::Began, .position = finger};
        const Touch held{.fingerId = 0,
                         .phase = TouchPhase::Stationary,
                         .position = finger,
                         .deltaTime = kFrame};
        FrameWith({down});
        ASSERT_NO_FATAL_FAILURE(CatchAt("Striker", {held}));
        finger += swipe.delta;
        FrameWith({Touch{.fingerId = 0,
                         .phase = TouchPhase::Moved,
                         .position = finger,
                         .deltaPosition = swipe.delta,
                         .deltaTime = kFrame}});
        ASSERT_FALSE(Ball().IsKinematic()) << "the swipe shot";
        const float released = glm::length(Ball().Velocity());
        FrameWith({Touch{.fingerId = 0, .phase = TouchPhase::Ended, .position = finger}});
        ++shots;
        EXPECT_EQ(Stats().Figures(MatchStats::Side::BLUE).shots, shots);
        EXPECT_EQ(Stats().LastShot().side, MatchStats::Side::BLUE);
        EXPECT_NEAR(Stats().LastShot().speed, released, 1e-4f);
        EXPECT_EQ(released > 5.0f, swipe.hard) << released << " m/s";
        EXPECT_EQ(Label().GetText(), swipe.hard ? ShotSpeedLabel::KilometresPerHour(released) : "");
        if (swipe.hard) {
            EXPECT_EQ(Label().GetColor(),
                      Get<ShotSpeedLabel>("FootballTable/UI/ShotSpeed").blueColor);
        }
        ASSERT_TRUE(RunUntil([&] { return Label().GetText().empty(); }, 2.1f)) << "it goes";
    }
    EXPECT_NEAR(Stats().Figures(MatchStats::Side::BLUE).fastestShot * 3.6f, 3.6f * 7.0f, 1.0f)
        << "the hardest band gives about 25 km/h";
}

// A goal shows the speed of the shot that scored it, in the scorer's colour.
TEST_F(ShotSpeedTest, AGoalShowsItsShotsSpeedInTheScorersColour) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    // Blue's goalkeeper steps aside; the ball passes between its defenders.
    Object("FootballTable/Rods/Goalkeeper").GetTransform().SetPosition({-0.525f, 0.909f, 0.2f});
    ASSERT_NO_FATAL_FAILURE(CatchAt("OppStriker"));
    Get<CatchAndShoot>("FootballTable/Rods/OppStriker").Shoot({-0.1f, 0.0f, 0.0f}, false);
    const float released = glm::length(Ball().Velocity());
    ASSERT_TRUE(RunUntil([&] { return Manager().scoreOpponent == 1; }, 1.0f));
    Frame();
    EXPECT_EQ(Stats().LastGoal().scorer, MatchStats::Side::RED);
    EXPECT_FALSE(Stats().LastGoal().own);
    EXPECT_NEAR(Stats().LastGoal().speed, released, 1e-4f);
    EXPECT_EQ(Label().GetText(), ShotSpeedLabel::KilometresPerHour(released)) << "a soft goal too";
    EXPECT_EQ(Label().GetColor(), Get<ShotSpeedLabel>("FootballTable/UI/ShotSpeed").redColor);
}

} // namespace
} // namespace game::testing
