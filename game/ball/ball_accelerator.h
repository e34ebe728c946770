#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/physics/rigidbody.h"

namespace game {

// A block that slides to and fro along z and pushes the ball while it touches it.
class BallAccelerator : public engine::Component {
public:
    // Finds the ball's rigid body and the push direction from the marked child's local
    // position. False, logged, without either.
    bool Initialize();

    template <class R> static void Reflect(R& r) {
        r.State("ballRigidbody", &BallAccelerator::ballRigidbody_);
        r.State("ChildLocalPosition", &BallAccelerator::ChildLocalPosition_);
        r.State("movementSpeed", &BallAccelerator::movementSpeed_);
        r.State("maxZBoundary", &BallAccelerator::maxZBoundary_);
    }

private:
    void OnFrameUpdate() override;
    void OnCollisionStay(const engine::Collision& contact) override;

    engine::Rigidbody* ballRigidbody_ = nullptr;
    glm::vec3 ChildLocalPosition_{0.0f};
    float movementSpeed_ = 0.2f; // signed, units per second
    float maxZBoundary_ = 0.18f;
};

} // namespace game
