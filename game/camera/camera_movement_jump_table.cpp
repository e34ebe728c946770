#include "game/camera/camera_movement_jump_table.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace game {

namespace {

constexpr float kSlideScale = 0.002f; // world units per screen pixel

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
    if (!input.touches.empty()) {
        initXTouchPosition = input.touches[0].position.x;
    }
    while (true) {
        const engine::InputFrame& now = GetScene().Input();
        const float height = now.screenSize.y;
        if (now.touches.empty() || !(now.touches[0].position.y > height - height / 10.0f)) {
            break;
        }
        glm::vec3 position = GetTransform().Position();
        position.x = (initXTouchPosition - now.touches[0].position.x) * kSlideScale;
        GetTransform().SetPosition(position);
        co_await engine::NextFrame{};
    }
    StartSequence(MoveToTop());
    engine::Log::Info(Name() + " slide loop broke off");
}

} // namespace game
