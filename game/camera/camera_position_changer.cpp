#include "game/camera/camera_position_changer.h"

#include "game/core/lookup.h"

namespace game {

bool CameraPositionChanger::Initialize() {
    cameraMovement_ = FindComponent<CameraMovement>(GetScene(), "Main Camera");
    return cameraMovement_ || ReportMissing(*this, "CameraMovement of \"Main Camera\"");
}

} // namespace game
