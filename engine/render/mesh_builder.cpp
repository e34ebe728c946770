#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include <glm/common.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "engine/render/normal_matrix.h"

namespace engine {

namespace {

// How finely round shapes are cut: segments around, rings from equator to pole.
struct Detail {
    int slices;
    int stacks;
};
constexpr Detail kFine{32, 8};
// A figure is small on screen and there are 22 of them: its parts are cut coarser.
constexpr Detail kFigurePart{14, 4};

// One ring of a surface of revolution about y.
struct Ring {
    float radius;
    float y;
    glm::vec2 normal; // (outward, up)
    float v;
};

std::uint32_t NextIndex(const Mesh& mesh) {
    return static_cast<std::uint32_t>(mesh.positions.size());
}

// Revolves consecutive rings about y and joins each pair with quads. Triangles with a
// corner on the axis would be flat on one side and are left out there.
void AppendLathe(Mesh& mesh, const std::vector<Ring>& rings, int slices) {
    const std::uint32_t first = NextIndex(mesh);
    const auto columns = static_cast<std::uint32_t>(slices + 1);
    for (const Ring& ring : rings) {
        for (int j = 0; j <= slices; ++j) {
            const float u = static_cast<float>(j) / slices;
            const float angle = u * 2.0f * std::numbers::pi_v<float>;
            const glm::vec3 around(std::sin(angle), 0.0f, std::cos(angle));
            mesh.positions.push_back(around * ring.radius + glm::vec3(0.0f, ring.y, 0.0f));
            mesh.normals.push_back(
                glm::normalize(around * ring.normal.x + glm::vec3(0.0f, ring.normal.y, 0.0f)));
            mesh.uvs.emplace_back(u, ring.v);
        }
    }
    for (std::uint32_t i = 0; i + 1 < rings.size(); ++i) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(slices); ++j) {
            const std::uint32_t upper = first + i * columns + j;
            const std::uint32_t lower = upper + columns;
            if (rings[i].radius > 0.0f) {
                mesh.indices.insert(mesh.indices.end(), {upper, lower, upper + 1});
            }
            if (rings[i + 1].radius > 0.0f) {
                mesh.indices.insert(mesh.indices.end(), {upper + 1, lower, lower + 1});
            }
        }
    }
}

// The rings of two hemispheres of the given radius, their equators halfLength above and
// below the origin, from the top pole down.
std::vector<Ring> CapsuleRings(float radius, float halfLength, int stacks) {
    std::vector<Ring> rings;
    const float top = halfLength + radius;
    const float span = std::max(2.0f * top, 1e-6f);
    for (int side = 0; side < 2; ++side) {
        // Without a straight part both equators coincide; keep one.
        const int firstRing = side == 1 && halfLength <= 0.0f ? 1 : 0;
        for (int i = firstRing; i <= stacks; ++i) {
            // From the pole to the equator on top, from the equator to the pole below.
            const float t = static_cast<float>(side == 0 ? i : stacks + i) / stacks;
            const float latitude = (0.5f - t * 0.5f) * std::numbers::pi_v<float>;
            // Exactly on the axis at the poles, where the cosine leaves a trace.
            const glm::vec2 normal(i == (side == 0 ? 0 : stacks) ? 0.0f : std::cos(latitude),
                                   std::sin(latitude));
            const float y = normal.y * radius + (side == 0 ? halfLength : -halfLength);
            rings.push_back({normal.x * radius, y, normal, (y + top) / span});
        }
    }
    return rings;
}

// Appends part with every point moved by transform; normals follow the surface, also
// under a scale that differs per axis.
void AppendMesh(Mesh& into, const Mesh& part, const glm::mat4& transform) {
    const std::uint32_t first = NextIndex(into);
    const glm::mat3 normalMatrix = NormalMatrix(glm::mat3(transform));
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        into.positions.push_back(glm::vec3(transform * glm::vec4(part.positions[i], 1.0f)));
        const glm::vec3 normal = normalMatrix * part.normals[i];
        const float length = glm::length(normal);
        into.normals.push_back(length > 0.0f ? normal / length : part.normals[i]);
        into.uvs.push_back(part.uvs[i]);
    }
    for (std::uint32_t index : part.indices) {
        into.indices.push_back(first + index);
    }
}

glm::mat4 Placed(glm::vec3 position, float zDegrees = 0.0f, glm::vec3 scale = glm::vec3(1.0f)) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(zDegrees), glm::vec3(0.0f, 0.0f, 1.0f));
    return glm::scale(m, scale);
}

Mesh Capsule(float radius, float height, Detail detail) {
    radius = std::abs(radius);
    Mesh mesh;
    const float halfLength = std::max(std::abs(height) * 0.5f - radius, 0.0f);
    AppendLathe(mesh, CapsuleRings(radius, halfLength, detail.stacks), detail.slices);
    return mesh;
}

Mesh Cylinder(float radius, float height, Detail detail) {
    radius = std::abs(radius);
    const float h = std::abs(height) * 0.5f;
    Mesh mesh;
    AppendLathe(mesh, {{0.0f, h, {0, 1}, 1.0f}, {radius, h, {0, 1}, 1.0f}}, detail.slices);
    AppendLathe(mesh, {{radius, h, {1, 0}, 1.0f}, {radius, -h, {1, 0}, 0.0f}}, detail.slices);
    AppendLathe(mesh, {{radius, -h, {0, -1}, 0.0f}, {0.0f, -h, {0, -1}, 0.0f}}, detail.slices);
    return mesh;
}

} // namespace

Mesh BuildBox(glm::vec3 size) {
    size = glm::abs(size);
    struct Face {
        glm::vec3 normal, u, v;
    };
    // u points to the right of someone looking at the face from outside, v up.
    const Face faces[] = {
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    const glm::vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Mesh mesh;
    const glm::vec3 half = size * 0.5f;
    for (const Face& face : faces) {
        const std::uint32_t first = NextIndex(mesh);
        for (glm::vec2 c : corners) {
            const glm::vec3 local =
                face.normal + face.u * (c.x * 2.0f - 1.0f) + face.v * (c.y * 2.0f - 1.0f);
            mesh.positions.push_back(local * half);
            mesh.normals.push_back(face.normal);
            mesh.uvs.push_back(c);
        }
        // The corners run counter-clockwise in (u, v); whether that is outward depends on
        // the handedness of (u, v, normal).
        if (glm::dot(glm::cross(face.u, face.v), face.normal) > 0.0f) {
            mesh.indices.insert(mesh.indices.end(),
                                {first, first + 1, first + 2, first, first + 2, first + 3});
        } else {
            mesh.indices.insert(mesh.indices.end(),
                                {first, first + 2, first + 1, first, first + 3, first + 2});
        }
    }
    return mesh;
}

Mesh BuildSphere(float radius) {
    return Capsule(radius, 0.0f, kFine);
}

Mesh BuildCapsule(float radius, float height) {
    return Capsule(radius, height, kFine);
}

Mesh BuildCylinder(float radius, float height) {
    return Cylinder(radius, height, kFine);
}

Mesh BuildFigure(float height) {
    // Proportions for a figure one unit tall, scaled at the end.
    Mesh figure;
    const float headRadius = 0.085f;
    AppendMesh(figure, Capsule(headRadius, 0.0f, kFigurePart),
               Placed({0.0f, 0.5f - headRadius, 0.0f}));
    AppendMesh(figure, Cylinder(0.035f, 0.07f, kFigurePart), Placed({0.0f, 0.32f, 0.0f}));
    // A flattened chest.
    AppendMesh(figure, Capsule(0.11f, 0.36f, kFigurePart),
               Placed({0.0f, 0.16f, 0.0f}, 0.0f, {1, 1, 0.6f}));
    for (float side : {-1.0f, 1.0f}) {
        AppendMesh(figure, Capsule(0.035f, 0.3f, kFigurePart),
                   Placed({side * 0.14f, 0.17f, 0.0f}, side * 8.0f));
        AppendMesh(figure, BuildBox({0.075f, 0.38f, 0.08f}), Placed({side * 0.05f, -0.25f, 0.0f}));
    }
    AppendMesh(figure, BuildBox({0.21f, 0.1f, 0.12f}), Placed({0.0f, -0.03f, 0.0f}));
    // The foot: a block under both legs with the toe well forward.
    AppendMesh(figure, BuildBox({0.17f, 0.07f, 0.2f}), Placed({0.0f, -0.465f, 0.045f}));

    Mesh scaled;
    AppendMesh(scaled, figure, glm::scale(glm::mat4(1.0f), glm::vec3(std::abs(height))));
    return scaled;
}

} // namespace engine
