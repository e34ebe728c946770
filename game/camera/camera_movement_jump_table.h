#pragma once

#include <cstdint>

#include "game/camera/camera_rig.h"

namespace game {

// An alternative camera rig with one move per view and a sideways slide of its own.
// Nothing in the game starts it; a scene may.
class CameraMovementJumpTable : public CameraRig {
public:
    enum class CameraView : std::int32_t {
        REAR = 0,
        TOP = 1,
        FRONT = 2,
        SCOREBLUE = 3,
        SCORERED = 4,
        ABOVE = 5
    };
    static constexpr ViewNames<CameraView> kViewNames =
        RigViewNames<CameraView>({"ABOVE", CameraView::ABOVE});

    CameraView cameraView = CameraView::TOP; // no move writes it
    float initXTouchPosition = 0.0f;
    // True from the first step of a rear, front or straight-down move until a top move's
    // next step; while true a slide does not begin.
    bool cameraViewIsNotOnTOp = false;

    // Logs the object's name, " cameraView = " and the view's name.
    void PrintCameraView() { LogView(cameraView, kViewNames); }

    // Built only; the caller starts them on this component.
    engine::Sequence MoveToAbove() { return MoveStraightDown(); }
    // While touch 0 stays in the top tenth of the screen, puts the camera's x at 0.002
    // units per pixel the finger moved left; then starts MoveToTop here.
    engine::Sequence SlideCameraSideways();

    template <class R> static void Reflect(R& r) {
        ReflectRig<CameraMovementJumpTable>(r);
        r.Field("initXTouchPosition", &CameraMovementJumpTable::initXTouchPosition);
        r.Field("cameraViewIsNotOnTOp", &CameraMovementJumpTable::cameraViewIsNotOnTOp);
    }

protected:
    void OnTopChanged(bool onTop) override { cameraViewIsNotOnTOp = !onTop; }
};

} // namespace game
