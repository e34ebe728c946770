#include "game/camera/camera_restriction.h"

#include "game/camera/camera_movement.h"
#include "game/core/lookup.h"

namespace game {

bool CameraRestriction::Initialize() {
    cameraMovement_ = FindComponent<CameraMovement>(GetScene(), "Main Camera");
    return cameraMovement_ || ReportMissing(*this, "CameraMovement of \"Main Camera\"");
}

} // namespace game
