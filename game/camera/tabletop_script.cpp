/*
 * Checks the first touch in each frame and, when it begins in the top band outside the central
 * strip, runs a slide sequence built by CameraMovement on this component. The flag coRouStopped_
 * only keeps track for the log; setting it does not end the sequence.
 */
#include "game/camera/tabletop_script.h"

#include "engine/core/log.h"
#include "game/base/lookup.h"
#include "game/camera/camera_movement.h"
#include "game/camera/camera_step.h"

namespace game {

bool TabletopScript::Initialize() {
    cameraMovement_ = FindComponent<CameraMovement>(GetScene(), "Main Camera");
    return cameraMovement_ || ReportMissing(*this, "CameraMovement of \"Main Camera\"");
}

void TabletopScript::OnFrameUpdate() {
    const engine::InputFrame& input = GetScene().Input();
    if (input.touches.empty()) {
        // The flag makes the stop appear once in the log, not in each frame without a touch.
        if (!coRouStopped_) {
            MarkStopped();
        }
        return;
    }
    const engine::Touch& touch = input.touches[0];
    if (!InSlideBand(touch.position.y, input)) {
        return;
    }
    // The strip in the middle of the top edge is left to the buttons there.
    const int width = static_cast<int>(input.screenSize.x);
    // Integer division, both ends included: a width of 1080 gives 540 - 72 = 468 to 540 + 72 =
    // 612.
    const auto left = static_cast<float>(width / 2 - width / 15);
    const auto right = static_cast<float>(width / 15 + width / 2);
    if (touch.position.x >= left && touch.position.x <= right) {
        return;
    }
    if (touch.phase == engine::TouchPhase::Began && cameraMovement_) {
        StartSequence(cameraMovement_->SlideCameraSideways());
        coRouStopped_ = false;
        engine::Log::Info(Name() + " camera slide started");
    } else if (touch.phase == engine::TouchPhase::Ended) {
        // A finger lifted outside the band or inside the strip has returned above; the first frame
        // without touches marks that stop.
        MarkStopped();
    }
}

void TabletopScript::MarkStopped() {
    coRouStopped_ = true;
    engine::Log::Info(Name() + " camera slide stopped");
}

} // namespace game
