/*
 * Offers glides to four views and a finger-driven slide as sequences, which work on the camera
 * state inherited from CameraRig. The glides share one flag that tells the slide whether it may
 * begin, and the slide ends by starting the top glide.
 */
#include "game/camera/camera_movement_jump_table.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/camera/camera_step.h"

namespace game {

namespace {

const char* ViewName(CameraMovementJumpTable::CameraView view) {
    using View = CameraMovementJumpTable::CameraView;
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
    case View::ABOVE:
        return "ABOVE";
    }
    // Reached when the field holds a number outside the enum, such as 9.
    return "?";
}

} // namespace

void CameraMovementJumpTable::PrintCameraView() {
    engine::Log::Info(Name() + " cameraView = " + ViewName(cameraView));
}

engine::Sequence CameraMovementJumpTable::MoveToRear() {
    return Glide(kRear, false, &cameraViewIsNotOnTOp);
}

engine::Sequence CameraMovementJumpTable::MoveToTop() {
    // The only glide that passes true; the other three pass false with the same flag.
    return Glide(kTop, true, &cameraViewIsNotOnTOp);
}

engine::Sequence CameraMovementJumpTable::MoveToFront() {
    return Glide(kFront, false, &cameraViewIsNotOnTOp);
}

engine::Sequence CameraMovementJumpTable::MoveToAbove() {
    return Glide(kStraightDown, false, &cameraViewIsNotOnTOp);
}

engine::Sequence CameraMovementJumpTable::SlideCameraSideways() {
    if (cameraViewIsNotOnTOp) {
        co_return;
    }
    const engine::InputFrame& input = GetScene().Input();
    // Without a touch, the start x keeps its last value, which a scene can also set.
    if (!input.touches.empty()) {
        initXTouchPosition = input.touches[0].position.x;
    }
    while (SlideStep(GetTransform(), GetScene().Input(), initXTouchPosition)) {
        co_await engine::NextFrame{};
    }
    // The glide is a sequence of its own, so this one logs and ends without waiting for it.
    StartSequence(MoveToTop());
    engine::Log::Info(Name() + " slide loop broke off");
}

} // namespace game
