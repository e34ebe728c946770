/*
 * Ties each move to a static pose and leaves the motion to the shared glide. The moves pass no
 * notOnTop flag, so nothing here records whether the camera has left the top.
 */
#include "game/camera/multiplayer_camera.h"

#include "engine/core/log.h"

namespace game {

namespace {

const char* ViewName(MultiplayerCamera::CameraView view) {
    using View = MultiplayerCamera::CameraView;
    switch (view) {
    case View::REAR:
        return "REAR";
    case View::TOP:
        return "TOP";
    case View::FRONT:
        return "FRONT";
    case View::SCOREBLUE:
        return "SCOREBLUE";
    case View::SCORERED:
        return "SCORERED";
    case View::DOWN:
        return "DOWN";
    }
    // Reached when cameraView holds a number outside the enum, which a cast can produce.
    return "?";
}

} // namespace

void MultiplayerCamera::PrintCameraView() {
    engine::Log::Info(Name() + " cameraView = " + ViewName(cameraView));
}

engine::Sequence MultiplayerCamera::MoveToRear() {
    return Glide(kRear, false, nullptr);
}

// The one move here with isTop set, so the only one movementToTopViewObstucted can hold back.
engine::Sequence MultiplayerCamera::MoveToTop() {
    return Glide(kTop, true, nullptr);
}

engine::Sequence MultiplayerCamera::MoveToFront() {
    return Glide(kFront, false, nullptr);
}

engine::Sequence MultiplayerCamera::MoveToDown() {
    return Glide(kStraightDown, false, nullptr);
}

} // namespace game
