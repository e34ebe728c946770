/*
 * Lets the striker catch a resting ball, samples its pole's brightness over the frames that
 * follow, then shoots and expects the pole's first colour back.
 */
#include <algorithm>

#include "engine/physics/rigidbody.h"
#include "frame_colours.h"
#include "shipped_match_fixture.h"

namespace game::testing {
namespace {

class HoldPulseTest : public ShippedMatchTest {};

// The rod that holds the ball pulses toward white; the ball gone, its pole shows its own
// colour again.
TEST_F(HoldPulseTest, TheHoldingRodsPolePulsesUntilTheBallLeaves) {
    Click({960, 560});
    StandComputerRodsAside();
    ASSERT_EQ(CountUntilThrowIn(), (Numbers{"3", "2", "1"}));
    Seconds(0.5f);
    // Taken before the ball is placed at the striker, as the colour to compare with and return to.
    const engine::Color idle = PoleColor("Striker");
    auto& ball = Get<engine::Rigidbody>("FootballTable/Ball");
    auto& striker = Get<CatchAndShoot>("FootballTable/Rods/Striker");
    ball.SetPosition({0.232f, 0.8425f, 0.0f});
    ball.SetVelocity(glm::vec3(0.0f));
    ASSERT_TRUE(RunUntil([&] { return striker.ballCatched; }, 1.0f)) << "no catch";
    // The extremes start at the opposite ends of the range, so the first sample replaces both.
    float brightest = 0.0f;
    float dimmest = 1.0f;
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
        const float luminance = Luminance(glm::vec3(PoleColor("Striker")));
        brightest = std::max(brightest, luminance);
        dimmest = std::min(dimmest, luminance);
    }
    EXPECT_GT(brightest, Luminance(glm::vec3(idle)) + 0.2f);
    EXPECT_GT(brightest - dimmest, 0.2f) << "it pulses, not just brightens";
    // The midfield pole is compared with the striker's idle colour, which relies on both poles
    // having the same one.
    EXPECT_EQ(PoleColor("Midfield"), idle) << "a rod without the ball stays as it is";
    striker.Shoot(glm::vec3(0.06f, 0.0f, 0.0f), false);
    Frames(2);
    EXPECT_EQ(PoleColor("Striker"), idle);
}

} // namespace
} // namespace game::testing
