#pragma once

#include <memory>
#include <vector>

#include "engine/core/mesh.h"
#include "engine/physics/collider.h"

namespace engine {

// Exact triangles when static or kinematic; the convex hull of the points when it
// carries a dynamic body. Without a mesh it touches nothing. A scene file gives its mesh
// as corner positions and index triples; a mesh set in code takes precedence.
class MeshCollider : public Collider {
public:
    const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
    // The mesh is read at the next physics step or ray; set it again after changing it.
    // A mesh with an index out of range or a partial triangle is logged and ignored.
    void SetMesh(std::shared_ptr<const Mesh> mesh) {
        mesh_ = std::move(mesh);
        ++meshVersion_;
        SettingsChanged();
    }

    template <class R> static void Reflect(R& r) {
        Collider::Reflect(r);
        r.Field("vertices", &MeshCollider::vertices_);
        r.Field("triangles", &MeshCollider::triangles_);
    }

protected:
    ShapeDesc Describe() const override;

private:
    std::shared_ptr<const Mesh> mesh_;
    unsigned meshVersion_ = 0;
    // The scene file's mesh, and the Mesh built from it when it was last read.
    std::vector<glm::vec3> vertices_;
    std::vector<int> triangles_;
    mutable Mesh sceneMesh_;
    mutable unsigned sceneMeshVersion_ = 0;
};

} // namespace engine
