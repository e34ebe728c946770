#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A cylinder with hemispherical caps along one of the object's axes.
class CapsuleCollider : public Collider {
public:
    glm::vec3 Center() const { return center_; }
    void SetCenter(glm::vec3 center) {
        if (Arguments().Finite(&Owner(), PhysicsCall::CapsuleSetCenter, center)) {
            center_ = center;
            SettingsChanged();
        }
    }
    // Radius and height are 0 or more.
    float Radius() const { return radius_; }
    void SetRadius(float radius) {
        if (Arguments().InRange(&Owner(), PhysicsCall::CapsuleSetRadius, radius, 0.0f)) {
            radius_ = radius;
            SettingsChanged();
        }
    }
    // End to end, caps included; a height below twice the radius gives a sphere.
    float Height() const { return height_; }
    void SetHeight(float height) {
        if (Arguments().InRange(&Owner(), PhysicsCall::CapsuleSetHeight, height, 0.0f)) {
            height_ = height;
            SettingsChanged();
        }
    }
    // 0 = x, 1 = y, 2 = z; the setter refuses another value, and one from the scene file
    // is logged and y is used.
    int Axis() const { return axis_; }
    void SetAxis(int axis) {
        if (Arguments().InRange(&Owner(), PhysicsCall::CapsuleSetAxis, static_cast<float>(axis),
                                0.0f, 2.0f)) {
            axis_ = axis;
            SettingsChanged();
        }
    }

    template <class R> static void Reflect(R& r) {
        Collider::Reflect(r);
        r.Field("center", &CapsuleCollider::center_);
        r.Field("radius", &CapsuleCollider::radius_);
        r.Field("height", &CapsuleCollider::height_);
        r.Field("axis", &CapsuleCollider::axis_);
    }

protected:
    ShapeDesc Describe() const override {
        return {.kind = ShapeDesc::Kind::Capsule,
                .center = center_,
                .size = {radius_, height_, 0},
                .axis = axis_};
    }

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int axis_ = 1;
};

} // namespace engine
