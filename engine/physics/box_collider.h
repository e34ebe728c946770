/*
 * A box-shaped collider that stores a centre and a size and passes them to the physics through
 * Describe. The setters store a value only once the argument check accepts it, then call
 * SettingsChanged so that the shape is read again.
 */
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 Center() const { return center_; }
    void SetCenter(glm::vec3 center) {
        if (Arguments().Finite(&Owner(), PhysicsCall::BoxSetCenter, center)) {
            center_ = center;
            SettingsChanged();
        }
    }
    // Full edge lengths along the object's axes, before its scale; none below 0.
    glm::vec3 Size() const { return size_; }
    // The final true refuses negative edges but lets zero through: (1, 0, 2) is stored, (1, -1, 2)
    // is not.
    void SetSize(glm::vec3 size) {
        if (Arguments().Finite(&Owner(), PhysicsCall::BoxSetSize, size, true)) {
            size_ = size;
            SettingsChanged();
        }
    }

    // Gives access to the fields directly, so values written this way bypass the setters' checks.
    template <class R> static void Reflect(R& r) {
        Collider::Reflect(r);
        r.Field("center", &BoxCollider::center_);
        r.Field("size", &BoxCollider::size_);
    }

protected:
    ShapeDesc Describe() const override {
        return {.kind = ShapeDesc::Kind::Box, .center = center_, .size = size_};
    }

private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

} // namespace engine
