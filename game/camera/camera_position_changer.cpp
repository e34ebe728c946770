/*
 * Turns the ball's entry into this object, or its collision with it, into a camera request. Both
 * physics callbacks end in Request, which has the CameraMovement found by Initialize build the
 * sequence and run it as its own.
 */
#include "game/camera/camera_position_changer.h"

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/base/lookup.h"

namespace game {

bool CameraPositionChanger::Initialize() {
    cameraMovement_ = FindComponent<CameraMovement>(GetScene(), "Main Camera");
    return cameraMovement_ || ReportMissing(*this, "CameraMovement of \"Main Camera\"");
}

void CameraPositionChanger::OnTriggerEntry(engine::Collider& other) {
    Request(other.Owner());
}

void CameraPositionChanger::OnCollisionEntry(const engine::Collision& contact) {
    Request(*contact.otherObject);
}

void CameraPositionChanger::Request(const engine::SceneObject& other) {
    // The ball is known by its object name alone. Until Initialize has found the camera, contacts
    // are dropped.
    if (other.Name() != "Ball" || !cameraMovement_) {
        return;
    }
    cameraMovement_->StartSequence(cameraMovement_->StopAndStartCameraMovementWithDelay(
        targetCameraView, 0.0f, moveToStartPositionAfterFirstMovement));
}

} // namespace game
