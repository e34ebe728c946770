#pragma once

#include "engine/core/mesh.h"
#include "engine/physics/collider.h"

#include <memory>

namespace engine {

// Exact triangles when static or kinematic; the convex hull of the points when it
// carries a dynamic body. Without a mesh it touches nothing.
class MeshCollider : public Collider {
public:
    const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
    // The mesh is read at the next physics step or ray; set it again after changing it.
    // A mesh with an index out of range or a partial triangle is logged and ignored.
    void SetMesh(std::shared_ptr<const Mesh> mesh) {
        mesh_ = std::move(mesh);
        ++meshVersion_;
    }

    template <class R> static void Reflect(R& r) { Collider::Reflect(r); }

protected:
    ShapeDesc Describe() const override {
        return {.kind = ShapeDesc::Kind::Mesh, .mesh = mesh_.get(), .meshVersion = meshVersion_};
    }

private:
    std::shared_ptr<const Mesh> mesh_;
    unsigned meshVersion_ = 0;
};

} // namespace engine
