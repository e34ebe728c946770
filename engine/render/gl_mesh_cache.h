#pragma once

#include <compare>
#include <cstddef>
#include <map>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/renderer.h"

namespace engine {

// What one drawn object gives the shaders, one entry per instance.
struct GlInstance {
    glm::mat4 model;           // unit mesh to world
    glm::vec3 normalMatrix[3]; // its columns
    glm::vec4 color;
    glm::vec2 uvOffset;
};
static_assert(sizeof(GlInstance) == 31 * sizeof(float), "the instance attributes are packed");

// Shared meshes are built at unit size and fitted to each renderer by its model matrix.
// Only a capsule's shape depends on its proportions, so capsules of other proportions get
// other meshes.
struct MeshKey {
    MeshShape shape = MeshShape::Box;
    int capsuleLength = 0; // capsule height over radius, in 1/32

    auto operator<=>(const MeshKey&) const = default;
};

// The mesh a renderer draws and the scale along x, y and z that fits the unit mesh to the
// renderer's size fields.
struct MeshFit {
    MeshKey key;
    glm::vec3 scale;
};
MeshFit FitMesh(const Renderer& renderer);

struct GlMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

// Uploads each unit mesh on first use and keeps it for the cache's life. Needs the
// context that was current at construction.
class GlMeshCache {
public:
    GlMeshCache() = default;
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;
    ~GlMeshCache();

    const GlMesh& Get(const MeshKey& key);

    // With the mesh's vertex array bound: reads the per-instance attributes from buffer,
    // starting at instance first.
    static void PointInstanceAttributes(GLuint buffer, std::size_t first);

private:
    std::map<MeshKey, GlMesh> meshes_;
};

} // namespace engine
