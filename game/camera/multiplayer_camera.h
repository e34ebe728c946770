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

    CameraView cameraView = CameraView::TOP; // no move writes it

    // Logs the object's name, " cameraView = " and the view's name.
    void PrintCameraView();

    // Built only; the caller starts them on this component.
    engine::Sequence MoveToRear();
    engine::Sequence MoveToTop();
    engine::Sequence MoveToFront();
    engine::Sequence MoveToDown();

    template <class R> static void Reflect(R& r) {
        r.template Enum<CameraView>({{"REAR", CameraView::REAR},
                                     {"TOP", CameraView::TOP},
                                     {"FRONT", CameraView::FRONT},
                                     {"SCOREBLUE", CameraView::SCOREBLUE},
                                     {"SCORERED", CameraView::SCORERED},
                                     {"DOWN", CameraView::DOWN}});
        r.Field("cameraView", &MultiplayerCamera::cameraView);
        r.Field("movementToTopViewObstucted", &MultiplayerCamera::movementToTopViewObstucted);
        r.State("cam", &MultiplayerCamera::cam_);
        r.State("vector3Velocity", &MultiplayerCamera::vector3Velocity_);
        r.State("floatVelocity", &MultiplayerCamera::floatVelocity_);
        r.Operation("Initialize", &MultiplayerCamera::Initialize);
        r.Operation("PrintCameraView", &MultiplayerCamera::PrintCameraView);
    }
};

} // namespace game
