/*
 * Counts the vibration pulses a match sends to the headless device backend, which keeps them in a
 * list. Each test starts a match, plays a catch, a shot and a goal, and reads the list between
 * these steps: the player's own add three pulses, the computer's only one.
 */
#include <vector>

#include "engine/core/device_services.h"
#include "engine/core/headless_device_backend.h"
#include "engine/physics/rigidbody.h"
#include "shipped_match_fixture.h"

namespace game::testing {
namespace {

class HapticsTest : public ShippedMatchTest {
protected:
    void Begin() {
        Click({960, 560});
        StandComputerRodsAside();
        ASSERT_EQ(CountUntilThrowIn(), (Numbers{"3", "2", "1"}));
    }
    // Returns the backend's own list, not a copy, so each call sees the pulses so far. The cast
    // throws if the scene runs on another backend.
    const std::vector<int>& Pulses() {
        return dynamic_cast<engine::HeadlessDeviceBackend&>(
                   scene->System<engine::DeviceServices>().Backend())
            .Pulses();
    }
};

// The player feels the catch, the shot and the goal, one pulse each, the goal the longest.
TEST_F(HapticsTest, ACatchAShotAndAGoalEachPulseOnce) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    EXPECT_TRUE(Pulses().empty()) << "nothing before play";
    ASSERT_NO_FATAL_FAILURE(ShootIntoTheRedGoal());
    // The size is asserted before any pulse is read by index below.
    ASSERT_EQ(Pulses().size(), 2u) << "the catch and the shot";
    ASSERT_TRUE(RunUntil([&] { return Manager().scorePlayer == 1; }, 1.0f));
    ASSERT_EQ(Pulses().size(), 3u) << "and the goal";
    EXPECT_GT(Pulses()[2], Pulses()[0]);
    EXPECT_GT(Pulses()[2], Pulses()[1]);
    Seconds(1.0f);
    EXPECT_EQ(Pulses().size(), 3u) << "the ball resting in the goal pulses no more";
}

// The computer's rods catch and shoot without a buzz; its goal is felt as any goal is.
TEST_F(HapticsTest, TheComputersCatchAndShotAreNotFelt) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    Seconds(0.5f);
    auto& ball = Get<engine::Rigidbody>("FootballTable/Ball");
    auto& striker = Get<CatchAndShoot>("FootballTable/Rods/OppStriker");
    // Moves the player's goalkeeper sideways, out of the line of the shot along z = 0.
    Object("FootballTable/Rods/Goalkeeper").GetTransform().SetPosition({-0.525f, 0.909f, 0.2f});
    const glm::vec3 at = Object("FootballTable/Rods/OppStriker").GetTransform().Position();
    ball.SetPosition({at.x + 0.007f, 0.8425f, 0.0f});
    ball.SetVelocity(glm::vec3(0.0f));
    ASSERT_TRUE(RunUntil([&] { return striker.ballCatched; }, 1.0f)) << "no catch";
    Seconds(0.3f);
    striker.Shoot({-0.1f, 0.0f, 0.0f}, false);
    Frame();
    EXPECT_TRUE(Pulses().empty());
    ASSERT_TRUE(RunUntil([&] { return Manager().scoreOpponent == 1; }, 1.0f));
    // The list was empty after the shot, so this single pulse is the goal's.
    EXPECT_EQ(Pulses().size(), 1u);
}

} // namespace
} // namespace game::testing
