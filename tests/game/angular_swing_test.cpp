/*
 * Drives a swinging object through scene ticks and reads its rotation back as Euler angles. Ticks
 * advance a counter by the swing speed times the frame time, and the sine of that counter, in
 * radians, times the amplitude gives the angle about z in degrees. The tests cover that formula,
 * the wrap of the counter, a counter that overflows, and switching the swing on and off. The
 * switch is a static call that finds its object by name, so the name given in the fixture matters.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/rotation.h"
#include "game/menu/angular_swing.h"

namespace game {
namespace {

class AngularSwingTest : public ::testing::Test {
protected:
    // The angle about z, degrees in -180..180.
    float ZAngle() const {
        const float z = engine::RotationToEuler(pendulum.GetTransform().Rotation()).z;
        // Maps the upper half of the circle to negative angles, so 350 degrees becomes -10 and can
        // be compared with a signed sine.
        return z > 180.0f ? z - 360.0f : z;
    }

    // Members are initialized in the order they are declared, so the scene must come first: the
    // object is created in it, and the component on that object.
    engine::Scene scene;
    engine::SceneObject& pendulum = scene.CreateObject("pendulum");
    AngularSwing& swing = pendulum.AddComponent<AngularSwing>();
};

TEST_F(AngularSwingTest, TheAngleIsTheSineOfTheCounterTimesTheAmplitude) {
    swing.swingSpeed = 2.0f;
    swing.amplitude = 10.0f;
    // Starts with a tilt about x and y that the first swinging tick must replace, which the last
    // two checks confirm.
    pendulum.GetTransform().SetEulerAngles({20, 30, 0});
    for (int i = 0; i < 30; ++i) {
        scene.Tick(1.0f / 60.0f);
    }
    // Half a second at 2 per second: the counter is 1.
    EXPECT_NEAR(ZAngle(), 10.0f * std::sin(1.0f), 1e-3f);
    const glm::vec3 euler = engine::RotationToEuler(pendulum.GetTransform().Rotation());
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f) << "the rotation is set, not added to";
    EXPECT_NEAR(euler.y, 0.0f, 1e-3f);
}

TEST_F(AngularSwingTest, TheCounterWrapsToZeroOnTheFrameAfterItReaches360) {
    swing.swingSpeed = 1440.0f;
    swing.amplitude = 10.0f;
    // 1440 times 0.25 is 360, and both factors are exact in binary, so no rounding moves the frame
    // on which the wrap happens. The sine takes 360 as radians, which gives about 0.959 and an
    // angle of about 9.6 degrees, clearly different from the zero expected next.
    scene.Tick(0.25f); // the counter reaches 360 exactly
    EXPECT_NEAR(ZAngle(), 10.0f * std::sin(360.0f), 1e-3f);
    scene.Tick(0.25f);
    EXPECT_NEAR(ZAngle(), 0.0f, 1e-4f);
    scene.Tick(0.25f);
    EXPECT_NEAR(ZAngle(), 10.0f * std::sin(360.0f), 1e-3f);
}

// A swing speed near the float limit runs the counter to infinity, whose sine is no
// angle: the pendulum stops where it was, with one error.
TEST_F(AngularSwingTest, AnOverflowingSwingSpeedStopsThePendulumWithAnError) {
    engine::LogCapture log;
    // Each tick adds about -5.7e36, so the counter passes the float limit of about 3.4e38 soon
    // after the 60th tick. The remaining ticks run on infinity, yet only one error may be logged.
    swing.swingSpeed = -3.4e38f;
    for (int i = 0; i < 120; ++i) {
        scene.Tick(1.0f / 60.0f);
        const glm::quat rotation = pendulum.GetTransform().Rotation();
        ASSERT_TRUE(std::isfinite(rotation.w) && std::isfinite(rotation.z)) << i;
    }
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"pendulum: a rotation that is not finite was "
                                                    "refused; the object keeps its last pose"});
}

TEST_F(AngularSwingTest, NotSwingingLeavesTheRotationAlone) {
    swing.isSwinging = false;
    pendulum.GetTransform().SetEulerAngles({5, 6, 7});
    const glm::quat before = pendulum.GetTransform().Rotation();
    for (int i = 0; i < 10; ++i) {
        scene.Tick(1.0f / 60.0f);
    }
    // Exact equality is intended: with swinging off, nothing may write the rotation, not even a
    // rounded copy of it.
    EXPECT_EQ(pendulum.GetTransform().Rotation(), before);
}

TEST_F(AngularSwingTest, ChangeSwingingStatusReachesThePendulumOfTheCurrentScene) {
    AngularSwing::ChangeSwingingStatus(false);
    EXPECT_FALSE(swing.isSwinging);
    AngularSwing::ChangeSwingingStatus(true);
    EXPECT_TRUE(swing.isSwinging);
}

TEST_F(AngularSwingTest, ChangeSwingingStatusWithoutAPendulumWarnsAndChangesNothing) {
    // The component still exists, but the renamed object no longer matches the lookup, so the call
    // has nothing to switch.
    pendulum.SetName("clock");
    engine::LogCapture log;
    AngularSwing::ChangeSwingingStatus(false);
    EXPECT_TRUE(swing.isSwinging);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text, "No Object named 'pendulum' with an AngularSwing found");
}

} // namespace
} // namespace game
