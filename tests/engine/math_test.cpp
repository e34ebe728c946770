#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/math/normalize.h"
#include "engine/math/rotation.h"
#include "engine/math/slerp.h"
#include "engine/math/smooth_damp.h"

namespace engine {
namespace {

constexpr float kUnlimited = std::numeric_limits<float>::infinity();

// With T = 1 and dt = 0.1: omega = 2, x = 0.2,
// damping d = 1 / (1 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008) = 1 / 1.22108 = 0.8189472.
constexpr float kD = 0.8189472f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// q and -q are the same rotation.
void ExpectSameRotation(glm::quat actual, glm::quat expected) {
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

struct FloatDampCase {
    const char* name;
    float current, target, velocity, smoothTime, maxSpeed, deltaTime;
    float expected, expectedVelocity;
};

TEST(SmoothDampFloat, StepsAsACriticallyDampedSpring) {
    // change = current - target (limited to maxSpeed * T), temp = (v + omega * change) * dt,
    // v' = (v - omega * temp) * d, result = (current - change) + (change + temp) * d.
    const FloatDampCase cases[] = {
        // change = -10, temp = -2: result = 10 - 12d, v' = 4d.
        {"unlimited", 0, 10, 0, 1, kUnlimited, 0.1f, 10 - 12 * kD, 4 * kD},
        // Mirror image: change = 10, temp = 2: result = 0 + 12d, v' = -4d.
        {"downward", 10, 0, 0, 1, kUnlimited, 0.1f, 12 * kD, -4 * kD},
        // M * T = 2 limits change to -2, temp = -0.4: result = 2 - 2.4d, v' = 0.8d.
        {"speed limit", 0, 10, 0, 1, 2, 0.1f, 2 - 2.4f * kD, 0.8f * kD},
        // A negative limit allows no change: change = 0, temp = 0.1 (v * dt):
        // result = 0.1d, v' = (1 - 0.2) d.
        {"negative limit", 0, 10, 1, 1, -5, 0.1f, 0.1f * kD, 0.8f * kD},
        // T = 0.0001: omega = 20000, dt = 0.01, x = 200,
        // d = 1 / (1 + 200 + 19200 + 1880000) = 5.264818e-7; change = -1, temp = -200:
        // result = 1 - 201d = 0.99989418, v' = 4e6 d = 2.1059271.
        {"minimum smoothing time", 0, 1, 0, 0.0001f, kUnlimited, 0.01f, 0.99989418f, 2.1059271f},
        {"zero smoothing time", 0, 1, 0, 0, kUnlimited, 0.01f, 0.99989418f, 2.1059271f},
        {"negative smoothing time", 0, 1, 0, -1, kUnlimited, 0.01f, 0.99989418f, 2.1059271f},
        // dt = 0: x = 0, d = 1, temp = 0: nothing moves.
        {"zero frame time", 3, 10, 2, 1, kUnlimited, 0, 3, 2},
        // Sitting on the target, moving either way is not passing it: temp = v dt = +-0.1,
        // result = 5 +- 0.1d, v' = +-(1 - 0.2) d.
        {"on target, moving up", 5, 5, 1, 1, kUnlimited, 0.1f, 5 + 0.1f * kD, 0.8f * kD},
        {"on target, moving down", 5, 5, -1, 1, kUnlimited, 0.1f, 5 - 0.1f * kD, -0.8f * kD},
        // 0 -> 1 with v = 100: temp = 9.8, result 1 + 8.8d > 1 would pass the target.
        {"overshoot upward", 0, 1, 100, 1, kUnlimited, 0.1f, 1, 0},
        {"overshoot downward", 2, 1, -100, 1, kUnlimited, 0.1f, 1, 0},
    };
    for (const FloatDampCase& c : cases) {
        SCOPED_TRACE(c.name);
        float velocity = c.velocity;
        const float result =
            SmoothDamp(c.current, c.target, velocity, c.smoothTime, c.maxSpeed, c.deltaTime);
        EXPECT_NEAR(result, c.expected, 1e-5f);
        EXPECT_NEAR(velocity, c.expectedVelocity, 1e-5f);
    }
}

TEST(SmoothDampFloat, ConvergesWithoutPassingTheTarget) {
    float value = 0;
    float velocity = 0;
    for (int frame = 0; frame < 600; ++frame) {
        value = SmoothDamp(value, 1, velocity, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(value, 1.0f) << "frame " << frame;
    }
    EXPECT_NEAR(value, 1.0f, 1e-5f);
}

TEST(SmoothDampVector, ChangesComponentWise) {
    glm::vec3 velocity(0);
    // x: change = -10, temp = -2: 10 - 12d = 0.1726341, v' = 4d = 3.2757886.
    // y: change = 4, temp = 0.8: -4 + 4.8d = -0.0690536, v' = -1.6d = -1.3103155.
    const glm::vec3 result =
        SmoothDamp(glm::vec3(0, 0, 7), glm::vec3(10, -4, 7), velocity, 1, 0.1f);
    ExpectNear(result, {0.1726341f, -0.0690536f, 7});
    ExpectNear(velocity, {3.2757886f, -1.3103155f, 0});
}

TEST(SmoothDampVector, LimitsTheChangeByLength) {
    glm::vec3 velocity(0);
    // Distance 5 with M * T = 1: change = (-3, -4, 0) / 5 = (-0.6, -0.8, 0), so the
    // limited target is (0.6, 0.8, 0); temp = 0.2 * change = (-0.12, -0.16, 0):
    // result = (0.6 - 0.72d, 0.8 - 0.96d) = (0.0103580, 0.0138107),
    // v' = (0.24d, 0.32d) = (0.1965473, 0.2620631).
    const glm::vec3 result = SmoothDamp(glm::vec3(0), glm::vec3(3, 4, 0), velocity, 1, 1, 0.1f);
    ExpectNear(result, {0.0103580f, 0.0138107f, 0});
    ExpectNear(velocity, {0.1965473f, 0.2620631f, 0});
}

TEST(SmoothDampVector, TestsOvershootOnTheWholeVector) {
    // 0 -> (1, 1, 0) with v = (20, -20, 0): temp = (1.8, -2.2, 0), x alone passes its
    // target (1 + 0.8d = 1.6551577) but the vector step (0.8d, -3.2d) points away from
    // the direction of travel (1, 1): dot = -2.4d < 0, so the step stands.
    // v' = ((20 - 3.6)d, (-20 + 4.4)d) = (13.4307334, -12.7755757).
    glm::vec3 velocity(20, -20, 0);
    glm::vec3 result = SmoothDamp(glm::vec3(0), glm::vec3(1, 1, 0), velocity, 1, 0.1f);
    ExpectNear(result, {1.6551577f, -1.6206309f, 0});
    ExpectNear(velocity, {13.4307334f, -12.7755757f, 0}, 1e-4f);

    // 0 -> (1, 0, 0) with v = (100, 3, 0): step (8.8d, 0.3d) has dot 8.8d > 0 with the
    // travel direction: the whole vector snaps to the target and stops.
    velocity = glm::vec3(100, 3, 0);
    result = SmoothDamp(glm::vec3(0), glm::vec3(1, 0, 0), velocity, 1, 0.1f);
    EXPECT_EQ(result, glm::vec3(1, 0, 0));
    EXPECT_EQ(velocity, glm::vec3(0));
}

TEST(Slerp, RotationTurnsByTheClampedFraction) {
    const glm::quat from(1, 0, 0, 0);
    const glm::quat to = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    ExpectSameRotation(Slerp(from, to, 0), from);
    ExpectSameRotation(Slerp(from, to, 1), to);
    ExpectSameRotation(Slerp(from, to, -0.5f), from);
    ExpectSameRotation(Slerp(from, to, 1.5f), to);
    // Halfway is 45 degrees about y: +z -> (sin 45, 0, cos 45).
    ExpectNear(Slerp(from, to, 0.5f) * glm::vec3(0, 0, 1), {0.7071068f, 0, 0.7071068f});
}

TEST(Slerp, RotationTakesTheShorterArc) {
    // 270 degrees about y is -90 degrees the short way; its quaternion has w = cos 135 < 0.
    const glm::quat from(1, 0, 0, 0);
    const glm::quat to = glm::angleAxis(glm::radians(270.0f), glm::vec3(0, 1, 0));
    // Halfway is -45 degrees: +z -> (-sin 45, 0, cos 45).
    ExpectNear(Slerp(from, to, 0.5f) * glm::vec3(0, 0, 1), {-0.7071068f, 0, 0.7071068f});
}

TEST(Slerp, VectorTurnsDirectionAndBlendsLength) {
    struct Case {
        const char* name;
        glm::vec3 from, to;
        float fraction;
        glm::vec3 expected;
    };
    const Case cases[] = {
        // 90 degrees apart, lengths 2 and 4. t = 0.5: 45 degrees, length 3:
        // 3 * (cos 45, sin 45) = (2.1213203, 2.1213203).
        {"halfway", {2, 0, 0}, {0, 4, 0}, 0.5f, {2.1213203f, 2.1213203f, 0}},
        // t = 0.25: 22.5 degrees, length 2.5: (2.5 cos 22.5, 2.5 sin 22.5).
        {"quarter", {2, 0, 0}, {0, 4, 0}, 0.25f, {2.3096988f, 0.9567086f, 0}},
        {"below 0 keeps from", {2, 0, 0}, {0, 4, 0}, -1, {2, 0, 0}},
        {"above 1 gives to", {2, 0, 0}, {0, 4, 0}, 2, {0, 4, 0}},
        // Parallel: the length alone changes, 0.866 + 0.25 * 0.866 = 1.25 * |from|.
        {"parallel", {0.5f, 0.5f, 0.5f}, {1, 1, 1}, 0.25f, {0.625f, 0.625f, 0.625f}},
        // No direction to turn from: length 0 + 0.25 * 2 along to.
        {"from zero", {0, 0, 0}, {0, 0, 2}, 0.25f, {0, 0, 0.5f}},
        // No direction to turn to: length 4 + 0.75 * (0 - 4) = 1 along from.
        {"to zero", {4, 0, 0}, {0, 0, 0}, 0.75f, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(Slerp(c.from, c.to, c.fraction), c.expected);
    }
}

TEST(Slerp, OppositeVectorsTurnThroughAPerpendicular) {
    // Halfway through 180 degrees is at right angles to both, length 1 + 0.5 * (3 - 1) = 2.
    const glm::vec3 result = Slerp(glm::vec3(1, 0, 0), glm::vec3(-3, 0, 0), 0.5f);
    EXPECT_NEAR(result.x, 0, 1e-5f);
    EXPECT_NEAR(glm::length(result), 2, 1e-5f);
    ExpectNear(Slerp(glm::vec3(1, 0, 0), glm::vec3(-3, 0, 0), 1), {-3, 0, 0});
}

TEST(NormalizeOrZero, ZeroBelowTheLengthLimit) {
    struct Case {
        glm::vec3 v, expected;
    };
    const Case cases[] = {
        {{3, 4, 0}, {0.6f, 0.8f, 0}},           // 3/5, 4/5
        {{0, 0, 0.00002f}, {0, 0, 1}},          // tiny but above the limit
        {{0.000009f, 0, 0}, {0, 0, 0}},         // below the limit
        {{0.000005f, 0.000005f, 0}, {0, 0, 0}}, // length 0.0000071
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v.x << ", " << c.v.y << ", " << c.v.z);
        ExpectNear(NormalizeOrZero(c.v), c.expected);
    }
}

TEST(EulerToRotation, TurnsZThenXThenYAboutWorldAxes) {
    struct Case {
        glm::vec3 euler, input, expected;
    };
    const Case cases[] = {
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}}, // positive x tips the forward view down
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},  // positive y turns +z toward +x
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},  // positive z turns +x toward +y
        // x before y: +x stays under x, then y takes it to -z (y first then x gives +y).
        {{90, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        // z before x: z takes +x to +y, then x to +z (x first then z gives +y).
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
        // z before y: z takes +x to +y, which y keeps (y first then z gives -z).
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << ", " << c.euler.y << ", " << c.euler.z);
        ExpectNear(EulerToRotation(c.euler) * c.input, c.expected);
    }
}

TEST(RotationToEuler, RoundTripsEulerToRotation) {
    struct Case {
        glm::vec3 euler, expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{10, 200, 350}, {10, 200, 350}},
        {{80, 300, 179}, {80, 300, 179}},
        {{300, 5, 190}, {300, 5, 190}},
        {{-30, -45, -60}, {330, 315, 300}}, // wrapped into [0, 360)
        {{390, 720, -360}, {30, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << ", " << c.euler.y << ", " << c.euler.z);
        ExpectNear(RotationToEuler(EulerToRotation(c.euler)), c.expected, 1e-3f);
    }
}

TEST(RotationToEuler, GivesAnEquivalentTripleWhereAnglesAreNotUnique) {
    // x beyond +-90 has a second triple for the same rotation; at x = +-90 y and z trade off.
    const glm::vec3 inputs[] = {{135, 20, 40}, {90, 30, 0}, {270, 10, 50}, {0, -0.00001f, 0}};
    for (const glm::vec3& euler : inputs) {
        SCOPED_TRACE(testing::Message() << euler.x << ", " << euler.y << ", " << euler.z);
        const glm::vec3 back = RotationToEuler(EulerToRotation(euler));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        ExpectSameRotation(EulerToRotation(back), EulerToRotation(euler));
    }
}

} // namespace
} // namespace engine
