/*
 * Runs the slide as a sequence: it notes where touch 0 is, takes one SlideStep per frame until
 * that returns false, then starts the top glide on this component.
 */
#include "game/camera/camera_movement_jump_table.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/camera/camera_step.h"

namespace game {

engine::Sequence CameraMovementJumpTable::SlideCameraSideways() {
    if (cameraViewIsNotOnTOp) {
        co_return;
    }
    const engine::InputFrame& input = GetScene().Input();
    // Without a touch the old start x stays, but SlideStep then returns false at once, so the
    // camera is not moved.
    if (!input.touches.empty()) {
        initXTouchPosition = input.touches[0].position.x;
    }
    while (SlideStep(GetTransform(), GetScene().Input(), initXTouchPosition)) {
        co_await engine::NextFrame{};
    }
    StartSequence(MoveToTop());
    engine::Log::Info(Name() + " slide loop broke off");
}

} // namespace game
