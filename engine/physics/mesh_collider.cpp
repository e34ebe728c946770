#include "engine/physics/mesh_collider.h"

#include <algorithm>

namespace engine {

ShapeDesc MeshCollider::Describe() const {
    if (mesh_ || vertices_.empty()) {
        return {.kind = ShapeDesc::Kind::Mesh, .mesh = mesh_.get(), .meshVersion = meshVersion_};
    }
    // Rebuilt only when the fields changed; a negative index becomes one out of range,
    // which the shape builder reports.
    const bool same = sceneMesh_.positions == vertices_ &&
                      std::equal(triangles_.begin(), triangles_.end(), sceneMesh_.indices.begin(),
                                 sceneMesh_.indices.end(), [](int index, std::uint32_t built) {
                                     return static_cast<std::uint32_t>(index) == built;
                                 });
    if (!same) {
        sceneMesh_.positions = vertices_;
        sceneMesh_.indices.assign(triangles_.begin(), triangles_.end());
        ++sceneMeshVersion_;
    }
    return {.kind = ShapeDesc::Kind::Mesh, .mesh = &sceneMesh_, .meshVersion = sceneMeshVersion_};
}

} // namespace engine
