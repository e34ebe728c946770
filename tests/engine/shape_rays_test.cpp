/*
 * Casts rays at a sphere, a box and a capsule around the origin and compares each hit with a
 * distance and normal worked out by hand. The cases form a table; one parameterised test sends
 * each row through a helper that picks the shape's function, then checks for a hit or a miss. A
 * ray that starts inside a shape is expected to miss. A separate test lays the capsule along each
 * axis in turn.
 */
#include <cmath>
#include <optional>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/physics/shape_rays.h"

namespace engine {
namespace {

enum class Shape { Sphere, Box, Capsule };

struct RayCase {
    // Also becomes the gtest case name through the generator at the end of the table, so it must
    // be unique and made of letters, digits or underscores.
    std::string name;
    Shape shape;
    glm::vec3 origin;
    glm::vec3 direction; // normalised by the test
    float maxDistance;
    std::optional<float> distance; // nothing: a miss
    // The default lets the rows that expect a miss leave the normal out.
    glm::vec3 normal{0.0f};
};

// A sphere of radius 0.5, a box of half-size (1, 0.5, 0.25) and a capsule along z with
// radius 0.1 whose core runs from z = -0.4 to 0.4.
std::optional<ShapeHit> Cast(const RayCase& c) {
    // Distances are lengths along a unit direction. The table may therefore give slopes such as
    // (-1, -2, 0), whose length is the square root of 5.
    const glm::vec3 direction = glm::normalize(c.direction);
    switch (c.shape) {
    case Shape::Sphere:
        return RaySphere(c.origin, direction, c.maxDistance, 0.5f);
    case Shape::Box:
        return RayBox(c.origin, direction, c.maxDistance, {1.0f, 0.5f, 0.25f});
    case Shape::Capsule:
        // The last argument is the index of the capsule's axis, here 2 for z.
        return RayCapsule(c.origin, direction, c.maxDistance, 0.1f, 0.4f, 2);
    }
    // The switch returns for each of the three shapes; this covers a value outside the
    // enumeration.
    return std::nullopt;
}

class ShapeRayTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(ShapeRayTest, MeetsTheSurfaceWhereGeometryPutsIt) {
    const RayCase& c = GetParam();
    const std::optional<ShapeHit> hit = Cast(c);
    // Past this line the hit and the expected distance are both present or both absent, so testing
    // the hit alone makes it right to read either.
    ASSERT_EQ(hit.has_value(), c.distance.has_value());
    if (hit) {
        EXPECT_NEAR(hit->distance, *c.distance, 1e-5f);
        EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-4f);
        EXPECT_NEAR(hit->normal.z, c.normal.z, 1e-4f);
    }
}

// sqrt(0.1^2 - 0.05^2): how far a cap reaches at 0.05 from the axis.
const float kCapAt5cm = std::sqrt(0.0075f);

// SphereOffCentre passes 0.3 from the centre, where the surface lies at z = -0.4, so the distance
// is 2 - 0.4 = 1.6. BoxSlantedOntoTop reaches y = 0.5 after 1.5 steps at x = 0.5, on the top face.
// BoxSlantedOntoEnd is still at x = 1.25 when it gets down to that height, and meets the end at
// (1, 0) after one step. CapsuleEndOffAxis stops at 2 - 0.4 - 0.0866, about 1.513.
// CapsulePastTheCap runs at z = 0.51, just beyond the tip at 0.4 + 0.1. The reach is inclusive:
// 1.5 hits where 1.49 misses.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRayTest,
    ::testing::Values(
        RayCase{"SphereHeadOn", Shape::Sphere, {-2, 0, 0}, {1, 0, 0}, 10, 1.5f, {-1, 0, 0}},
        RayCase{
            "SphereOffCentre", Shape::Sphere, {0, 0.3f, -2}, {0, 0, 1}, 10, 1.6f, {0, 0.6f, -0.8f}},
        RayCase{"SphereJustBeside", Shape::Sphere, {-2, 0.501f, 0}, {1, 0, 0}, 10, {}},
        RayCase{"SphereFromInside", Shape::Sphere, {0.1f, 0, 0}, {1, 0, 0}, 10, {}},
        RayCase{"SphereBehind", Shape::Sphere, {-2, 0, 0}, {-1, 0, 0}, 10, {}},
        RayCase{"SphereOutOfReach", Shape::Sphere, {-2, 0, 0}, {1, 0, 0}, 1.49f, {}},
        RayCase{"SphereJustInReach", Shape::Sphere, {-2, 0, 0}, {1, 0, 0}, 1.5f, 1.5f, {-1, 0, 0}},
        RayCase{"BoxTopFace", Shape::Box, {0.3f, 2, 0.1f}, {0, -1, 0}, 10, 1.5f, {0, 1, 0}},
        RayCase{"BoxEndFace", Shape::Box, {-3, 0.2f, 0}, {1, 0, 0}, 10, 2.0f, {-1, 0, 0}},
        RayCase{"BoxSlantedOntoTop",
                Shape::Box,
                {2, 2, 0},
                {-1, -1, 0},
                10,
                1.5f * std::sqrt(2.0f),
                {0, 1, 0}},
        RayCase{"BoxSlantedOntoEnd",
                Shape::Box,
                {2, 2, 0},
                {-1, -2, 0},
                10,
                std::sqrt(5.0f),
                {1, 0, 0}},
        RayCase{"BoxSlantedOverTheTop", Shape::Box, {2, 2, 0}, {-3, -1, 0}, 10, {}},
        RayCase{"BoxParallelBeside", Shape::Box, {-3, 0.6f, 0}, {1, 0, 0}, 10, {}},
        RayCase{"BoxFromInside", Shape::Box, {0, 0, 0}, {0, 0, 1}, 10, {}},
        RayCase{"BoxOutOfReach", Shape::Box, {0.3f, 2, 0.1f}, {0, -1, 0}, 1.4f, {}},
        RayCase{"CapsuleSide", Shape::Capsule, {0, 1, 0.2f}, {0, -1, 0}, 10, 0.9f, {0, 1, 0}},
        RayCase{"CapsuleSideSlanted",
                Shape::Capsule,
                {1, 1, 0},
                {-1, -1, 0},
                10,
                std::sqrt(2.0f) - 0.1f,
                {std::sqrt(0.5f), std::sqrt(0.5f), 0}},
        RayCase{"CapsuleEndOn", Shape::Capsule, {0, 0, 2}, {0, 0, -1}, 10, 1.5f, {0, 0, 1}},
        RayCase{"CapsuleEndOffAxis",
                Shape::Capsule,
                {0, 0.05f, 2},
                {0, 0, -1},
                10,
                1.6f - kCapAt5cm,
                {0, 0.5f, kCapAt5cm / 0.1f}},
        RayCase{"CapsuleCapFromAbove",
                Shape::Capsule,
                {0, 1, -0.45f},
                {0, -1, 0},
                10,
                1.0f - kCapAt5cm,
                {0, kCapAt5cm / 0.1f, -0.5f}},
        RayCase{"CapsulePastTheCap", Shape::Capsule, {0, 1, 0.51f}, {0, -1, 0}, 10, {}},
        RayCase{"CapsuleJustBeside", Shape::Capsule, {0.101f, 1, 0}, {0, -1, 0}, 10, {}},
        RayCase{"CapsuleAlongAxisBeside", Shape::Capsule, {0.2f, 0, 2}, {0, 0, -1}, 10, {}},
        RayCase{"CapsuleFromInsideTheCap", Shape::Capsule, {0, 0, 0.45f}, {0, 1, 0}, 10, {}},
        RayCase{
            "CapsuleFromInsideAlongTheAxis", Shape::Capsule, {0, 0.02f, 0.2f}, {0, 0, 1}, 10, {}},
        RayCase{"CapsuleBehind", Shape::Capsule, {0, 1, 0}, {0, 1, 0}, 10, {}},
        RayCase{"CapsuleOutOfReach", Shape::Capsule, {0, 1, 0.2f}, {0, -1, 0}, 0.89f, {}}),
    [](const auto& info) { return info.param.name; });

// Along x and y the capsule's core turns with its axis.
TEST(ShapeRayAxisTest, TheCapsuleLiesAlongItsAxis) {
    // Shoots from 2 units out on the given axis towards the centre. The tip lies at 0.4 + 0.1 =
    // 0.5, so the distance is 1.5; a capsule lying along another axis would be met on its side, at
    // 1.9.
    const auto end = [](int axis) {
        glm::vec3 origin(0.0f);
        origin[axis] = 2.0f;
        return RayCapsule(origin, -glm::normalize(origin), 10, 0.1f, 0.4f, axis);
    };
    for (int axis : {0, 1, 2}) {
        // Adds the axis number to the message of a failure inside the loop.
        SCOPED_TRACE(axis);
        // Asserted because the lines below read through the optional.
        ASSERT_TRUE(end(axis));
        EXPECT_NEAR(end(axis)->distance, 1.5f, 1e-5f);
        EXPECT_NEAR(end(axis)->normal[axis], 1.0f, 1e-5f);
    }
}

} // namespace
} // namespace engine
