/*
 * Moves a block between two z limits and pushes the ball in a fixed direction for as long as they
 * touch. Initialize supplies the ball's body and the direction; sliding needs neither, and contact
 * does nothing while the body is unset.
 */
#include "game/ball/ball_accelerator.h"

#include "engine/core/scene.h"
#include "engine/math/normalize.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/ball/child_script_for_get_component_in_children.h"
#include "game/base/lookup.h"

namespace game {

bool BallAccelerator::Initialize() {
    ballRigidbody_ = FindComponent<engine::Rigidbody>(GetScene(), "Ball");
    if (!ballRigidbody_) {
        return ReportMissing(*this, "Rigidbody of Ball");
    }
    const auto* marker = GetComponentInChildren<ChildScriptForGetComponentInChildren>();
    if (!marker) {
        return ReportMissing(*this, "ChildScriptForGetComponentInChildren");
    }
    // Only its direction counts, as the push normalizes it; a child at the block's origin gives no
    // push.
    ChildLocalPosition_ = marker->GetTransform().LocalPosition();
    return true;
}

void BallAccelerator::OnFrameUpdate() {
    engine::Transform& transform = GetTransform();
    glm::vec3 position = transform.Position();
    // Clamping along with the turn keeps the block from still being outside next frame and turning
    // back: from z = 0.19 at speed 0.2 it is set to 0.18, the speed becomes -0.2 and a 0.1 s frame
    // ends at 0.16.
    if (position.z > maxZBoundary_) {
        position.z = maxZBoundary_;
        movementSpeed_ = -movementSpeed_;
    }
    if (position.z < -maxZBoundary_) {
        position.z = -maxZBoundary_;
        movementSpeed_ = -movementSpeed_;
    }
    position.z += movementSpeed_ * GetScene().GetTime().deltaTime;
    transform.SetPosition(position);
}

void BallAccelerator::OnCollisionStay(const engine::Collision& contact) {
    if (ballRigidbody_ && contact.otherObject->Name() == "Ball") {
        // A world direction: the block's own rotation does not turn it.
        ballRigidbody_->AddForce(engine::NormalizeOrZero(ChildLocalPosition_));
    }
}

} // namespace game
