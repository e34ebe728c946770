/*
 * Meshes from the shape builders are checked as plain data, with no OpenGL context.
 * ExpectWellFormed tests what holds for a shape of real size: array lengths, index range, unit
 * normals, uv range and outward winding. Bounds measures the size, and the remaining tests look at
 * the figure's silhouette, the box's top texture and sizes of zero. Shapes are expected to be
 * centred on the origin, which the size and normal checks rely on.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/render/mesh_builder.h"

namespace engine {
namespace {

// The box starts inside out, so the first point replaces both corners; a mesh without positions
// leaves it that way.
struct Extent {
    glm::vec3 min{INFINITY};
    glm::vec3 max{-INFINITY};
};

Extent Bounds(const Mesh& mesh) {
    Extent extent;
    for (glm::vec3 p : mesh.positions) {
        extent.min = glm::min(extent.min, p);
        extent.max = glm::max(extent.max, p);
    }
    return extent;
}

// Parallel arrays, indices in range, unit normals, uvs in 0..1, and every triangle
// wound so that its edges' cross product agrees with its corners' normals.
void ExpectWellFormed(const Mesh& mesh, const std::string& name) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (std::uint32_t index : mesh.indices) {
        // The triangle loop below indexes positions and normals without further checks, so a bad
        // index has to stop the helper here.
        ASSERT_LT(index, mesh.positions.size());
    }
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        ASSERT_NEAR(glm::length(mesh.normals[i]), 1.0f, 1e-4f) << "vertex " << i;
        ASSERT_TRUE(glm::all(glm::greaterThanEqual(mesh.uvs[i], glm::vec2(0.0f))) &&
                    glm::all(glm::lessThanEqual(mesh.uvs[i], glm::vec2(1.0f))))
            << "vertex " << i;
    }
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        const glm::vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a],
                                          mesh.positions[c] - mesh.positions[a]);
        // Summing the corner normals gives the side the triangle as a whole should face, even on
        // curved surfaces where the three differ.
        const glm::vec3 normal = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        // The comparison is strict, so a triangle without area fails too: its cross product is
        // zero.
        ASSERT_GT(glm::dot(face, normal), 0.0f) << "triangle " << t / 3 << " is wound inward";
    }
}

// Half extents are measured from the origin. For shapes that are not convex, just the y value is
// compared.
struct ShapeCase {
    std::string name;
    std::function<Mesh()> build;
    glm::vec3 halfExtent;
    bool convex; // every normal then points away from the centre
};

TEST(MeshBuilderTest, ShapesAreClosedOutwardAndSizedAsAsked) {
    // A capsule's height includes its caps: 0.4 gives a half height of 0.2. A height of 0.04 is
    // less than twice the radius 0.05, so the caps alone remain and the half height is 0.05.
    const std::vector<ShapeCase> cases = {
        {"box",
         [] {
             return BuildBox({1.2f, 0.02f, 0.7f});
         },
         {0.6f, 0.01f, 0.35f},
         true},
        {"sphere", [] { return BuildSphere(0.03f); }, glm::vec3(0.03f), true},
        {"capsule", [] { return BuildCapsule(0.05f, 0.4f); }, {0.05f, 0.2f, 0.05f}, true},
        {"short capsule is a sphere", [] { return BuildCapsule(0.05f, 0.04f); }, glm::vec3(0.05f),
         true},
        {"cylinder", [] { return BuildCylinder(0.01f, 0.9f); }, {0.01f, 0.45f, 0.01f}, true},
        {"negative sizes count by magnitude",
         [] {
             return BuildBox({-2.0f, 1.0f, -1.0f});
         },
         {1.0f, 0.5f, 0.5f},
         true},
        {"figure", [] { return BuildFigure(0.14f); }, {0.0f, 0.07f, 0.0f}, false},
    };
    for (const ShapeCase& shape : cases) {
        const Mesh mesh = shape.build();
        ExpectWellFormed(mesh, shape.name);
        const Extent extent = Bounds(mesh);
        SCOPED_TRACE(shape.name);
        EXPECT_NEAR(extent.max.y, shape.halfExtent.y, 1e-5f);
        EXPECT_NEAR(extent.min.y, -shape.halfExtent.y, 1e-5f);
        // The figure has surfaces that face back toward its centre, such as the inner sides of
        // limbs, so the normal test below does not apply to it.
        if (!shape.convex) {
            continue;
        }
        EXPECT_NEAR(extent.max.x, shape.halfExtent.x, 1e-5f);
        EXPECT_NEAR(extent.min.z, -shape.halfExtent.z, 1e-5f);
        for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
            // Seen from a centre at the origin, a position is also the outward direction, so a
            // positive dot product means the normal points away from the inside.
            ASSERT_GT(glm::dot(mesh.normals[i], mesh.positions[i]), 0.0f) << "vertex " << i;
        }
    }
}

TEST(MeshBuilderTest, FigureKicksForwardWithItsFootAndHasArmsBesideItsBody) {
    const float height = 0.14f;
    const Mesh figure = BuildFigure(height);
    const Extent extent = Bounds(figure);
    // The point furthest toward +z is on the foot, near the sole.
    glm::vec3 front = figure.positions[0];
    for (glm::vec3 p : figure.positions) {
        front = p.z > front.z ? p : front;
    }
    // The soles are at -0.5 * height, so the foremost point must lie in the lowest tenth of the
    // figure.
    EXPECT_LT(front.y, -0.4f * height);
    EXPECT_GT(extent.max.z, -extent.min.z * 1.3f) << "the toe reaches further than the heel";
    // Arms stick out sideways at chest height, wider than the legs and the foot.
    float widestBelow = 0.0f, widestChest = 0.0f;
    // Points are split at -0.1 * height, here -0.014, and the conditional picks which of the two
    // maxima is read and updated.
    for (glm::vec3 p : figure.positions) {
        (p.y < -0.1f * height ? widestBelow : widestChest) =
            std::max(p.y < -0.1f * height ? widestBelow : widestChest, std::abs(p.x));
    }
    EXPECT_GT(widestChest, widestBelow * 1.5f);
}

TEST(MeshBuilderTest, BoxTopMapsTheTextureAlongXAndZ) {
    // A field texture laid on a box must run goal to goal along x and wall to wall along z.
    const Mesh box = BuildBox({2.0f, 1.0f, 1.0f});
    int checked = 0;
    for (std::size_t i = 0; i < box.positions.size(); ++i) {
        // Vertices whose normal points up belong to the top face; the side faces have their own
        // copies of the same corners.
        if (box.normals[i].y > 0.5f) {
            EXPECT_EQ(box.uvs[i].x, box.positions[i].x > 0.0f ? 1.0f : 0.0f);
            EXPECT_EQ(box.uvs[i].y, box.positions[i].z > 0.0f ? 1.0f : 0.0f);
            ++checked;
        }
    }
    // The count shows that the top has exactly four vertices and that the loop did not pass by
    // matching none.
    EXPECT_EQ(checked, 4);
}

TEST(MeshBuilderTest, FlatSizesGiveFiniteNormals) {
    // Normalising a zero-length vector would give NaN, which sizes of zero could provoke.
    // ExpectWellFormed is not used because flattened triangles have no area and would fail its
    // winding check.
    for (const Mesh& mesh : {BuildBox({1.0f, 0.0f, 1.0f}), BuildFigure(0.0f), BuildSphere(0.0f)}) {
        for (glm::vec3 n : mesh.normals) {
            ASSERT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
        }
    }
}

} // namespace
} // namespace engine
