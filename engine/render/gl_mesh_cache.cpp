/*
 * Builds the unit-size meshes that scene objects share, uploads them to OpenGL and works out the
 * scale that stretches one to a renderer's size. FitMesh turns a renderer into a key and a scale;
 * Get takes the key and returns the uploaded mesh. The vertex array made there holds the
 * per-vertex layout, but its per-instance attributes are merely switched on.
 * PointInstanceAttributes has to aim them at an instance buffer, with that vertex array bound,
 * before drawing.
 */
#include "engine/render/gl_mesh_cache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/common.hpp>

#include "engine/render/mesh_builder.h"

namespace engine {

namespace {

constexpr int kCapsuleSteps = 32;
// Bounds the height-to-radius ratio, so a tiny radius cannot overflow the integer key: the largest
// key is 1024 * 32 = 32768.
constexpr float kMaxCapsuleLength = 1024.0f;

enum Attribute : GLuint {
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kModel = 3,        // four columns: 3..6
    kNormalMatrix = 7, // three columns: 7..9
    kColor = 10,
    kUvOffset = 11,
};

Mesh BuildUnit(const MeshKey& key) {
    switch (key.shape) {
    case MeshShape::Box:
        return BuildBox(glm::vec3(1.0f));
    case MeshShape::Sphere:
        return BuildSphere(1.0f);
    case MeshShape::Capsule:
        return BuildCapsule(1.0f, static_cast<float>(key.capsuleLength) / kCapsuleSteps);
    case MeshShape::Cylinder:
        return BuildCylinder(1.0f, 1.0f);
    case MeshShape::Figure:
        return BuildFigure(1.0f);
    }
    return {};
}

} // namespace

MeshFit FitMesh(const Renderer& renderer) {
    const float radius = std::abs(renderer.Radius());
    const float height = std::abs(renderer.Height());
    switch (renderer.Shape()) {
    case MeshShape::Box:
        return {{MeshShape::Box, 0}, glm::abs(renderer.Size())};
    case MeshShape::Sphere:
        return {{MeshShape::Sphere, 0}, glm::vec3(radius)};
    case MeshShape::Capsule: {
        // The ratio is at least 2 because a capsule two radii high is already a sphere; a zero
        // radius takes 2 without dividing. Rounding to 1/32 lets near-equal capsules share a mesh:
        // height 1.8 and radius 0.5 give 3.6, then 115.2, key 115, so the unit mesh is 115 / 32 =
        // 3.59375 long and about 1.797 once scaled.
        const float length =
            radius > 0.0f ? std::clamp(height / radius, 2.0f, kMaxCapsuleLength) : 2.0f;
        return {{MeshShape::Capsule, static_cast<int>(std::lround(length * kCapsuleSteps))},
                glm::vec3(radius)};
    }
    case MeshShape::Cylinder:
        return {{MeshShape::Cylinder, 0}, glm::vec3(radius, height, radius)};
    case MeshShape::Figure:
        return {{MeshShape::Figure, 0}, glm::vec3(height)};
    }
    return {{}, glm::vec3(0.0f)};
}

const GlMesh& GlMeshCache::Get(const MeshKey& key) {
    if (auto found = meshes_.find(key); found != meshes_.end()) {
        return found->second;
    }
    const Mesh mesh = BuildUnit(key);
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec2 uv;
    };
    std::vector<Vertex> vertices;
    vertices.reserve(mesh.positions.size());
    GlMesh gl;
    // Starting from an inverted infinite box lets the first vertex set both bounds; a mesh without
    // vertices gets a zero box instead.
    gl.boundsMin = glm::vec3(mesh.positions.empty() ? 0.0f : INFINITY);
    gl.boundsMax = -gl.boundsMin;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        vertices.push_back({mesh.positions[i], mesh.normals[i], mesh.uvs[i]});
        gl.boundsMin = glm::min(gl.boundsMin, mesh.positions[i]);
        gl.boundsMax = glm::max(gl.boundsMax, mesh.positions[i]);
    }
    gl.indexCount = static_cast<GLsizei>(mesh.indices.size());

    glGenVertexArrays(1, &gl.vertexArray);
    glGenBuffers(1, &gl.vertexBuffer);
    glGenBuffers(1, &gl.indexBuffer);
    glBindVertexArray(gl.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const auto vertexAttribute = [](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    vertexAttribute(kPosition, 3, offsetof(Vertex, position));
    vertexAttribute(kNormal, 3, offsetof(Vertex, normal));
    vertexAttribute(kUv, 2, offsetof(Vertex, uv));
    for (GLuint index = kModel; index <= kUvOffset; ++index) {
        glEnableVertexAttribArray(index);
        glVertexAttribDivisor(index, 1);
    }
    // The index buffer binding belongs to the vertex array, so unbinding the array here keeps
    // later buffer binds from changing this mesh.
    glBindVertexArray(0);
    // Map nodes do not move when others are added, so the returned reference, and pointers taken
    // from it, hold until the cache is destroyed.
    return meshes_.emplace(key, gl).first->second;
}

void GlMeshCache::PointInstanceAttributes(GLuint buffer, std::size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Folding the first instance into the pointers lets a batch start anywhere in the buffer
    // without a base-instance draw call, which OpenGL 3.3 and ES 3.0 lack.
    const std::size_t base = first * sizeof(GlInstance);
    const auto instanceAttribute = [base](GLuint index, GLint size, std::size_t offset) {
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(GlInstance),
                              reinterpret_cast<const void*>(base + offset));
    };
    // A matrix attribute takes one location per column: model column 2 is location 5, 32 bytes
    // into the instance.
    for (GLuint column = 0; column < 4; ++column) {
        instanceAttribute(kModel + column, 4,
                          offsetof(GlInstance, model) + column * sizeof(glm::vec4));
    }
    for (GLuint column = 0; column < 3; ++column) {
        instanceAttribute(kNormalMatrix + column, 3,
                          offsetof(GlInstance, normalMatrix) + column * sizeof(glm::vec3));
    }
    instanceAttribute(kColor, 4, offsetof(GlInstance, color));
    instanceAttribute(kUvOffset, 2, offsetof(GlInstance, uvOffset));
}

GlMeshCache::~GlMeshCache() {
    for (auto& [key, mesh] : meshes_) {
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
        glDeleteVertexArrays(1, &mesh.vertexArray);
    }
}

} // namespace engine
