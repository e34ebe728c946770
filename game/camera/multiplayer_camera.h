#pragma once

#include <cstdint>

#include "game/camera/camera_rig.h"

namespace game {

// An alternative camera rig with one move per view, meant for two-player tables.
// Nothing in the game starts or initializes it; a scene may.
class MultiplayerCamera : public CameraRig {
public:
    enum class CameraView : std::int32_t {
        REAR = 0,
        TOP = 1,
        FRONT = 2,
        SCOREBLUE = 3,
        SCORERED = 4,
        DOWN = 5
    };
    static constexpr ViewNames<CameraView> kViewNames =
        RigViewNames<CameraView>({"DOWN", CameraView::DOWN});

    CameraView cameraView = CameraView::TOP; // no move writes it

    // Logs the object's name, " cameraView = " and the view's name.
    void PrintCameraView() { LogView(cameraView, kViewNames); }

    // Built only; the caller starts it on this component.
    engine::Sequence MoveToDown() { return MoveStraightDown(); }

    template <class R> static void Reflect(R& r) { ReflectRig<MultiplayerCamera>(r); }
};

} // namespace game
