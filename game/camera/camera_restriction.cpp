/*
 * Mirrors whether the ball is inside this trigger into a flag on the CameraMovement that
 * Initialize finds. Entry sets the flag and exit clears it, both through Mark.
 */
#include "game/camera/camera_restriction.h"

#include "engine/physics/collider.h"
#include "game/base/lookup.h"
#include "game/camera/camera_movement.h"

namespace game {

bool CameraRestriction::Initialize() {
    cameraMovement_ = FindComponent<CameraMovement>(GetScene(), "Main Camera");
    return cameraMovement_ || ReportMissing(*this, "CameraMovement of \"Main Camera\"");
}

void CameraRestriction::OnTriggerEntry(engine::Collider& other) {
    Mark(other, true);
}

void CameraRestriction::OnTriggerExit(engine::Collider& other) {
    Mark(other, false);
}

void CameraRestriction::Mark(const engine::Collider& other, bool inside) {
    if (other.Owner().Name() == "Ball" && cameraMovement_) {
        // The flag holds the latest event, not a count of areas entered.
        cameraMovement_->movementToTopViewObstucted = inside;
    }
}

} // namespace game
