/*
 * Keeps a sphere's centre and radius and describes them to the collider base as a ShapeDesc. A
 * setter stores its value only once the argument check accepts it, then calls SettingsChanged.
 */
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    glm::vec3 Center() const { return center_; }
    void SetCenter(glm::vec3 center) {
        if (Arguments().Finite(&Owner(), PhysicsCall::SphereSetCenter, center)) {
            center_ = center;
            SettingsChanged();
        }
    }
    // 0 or more; scaled by the largest component of the object's scale.
    float Radius() const { return radius_; }
    void SetRadius(float radius) {
        if (Arguments().InRange(&Owner(), PhysicsCall::SphereSetRadius, radius, 0.0f)) {
            radius_ = radius;
            SettingsChanged();
        }
    }

    template <class R> static void Reflect(R& r) {
        // The base class's fields are reflected ahead of the sphere's own.
        Collider::Reflect(r);
        r.Field("center", &SphereCollider::center_);
        r.Field("radius", &SphereCollider::radius_);
    }

protected:
    ShapeDesc Describe() const override {
        // A sphere needs one measure, so the radius goes in the first size component and the
        // others stay 0.
        return {.kind = ShapeDesc::Kind::Sphere, .center = center_, .size = {radius_, 0, 0}};
    }

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
};

} // namespace engine
