#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/render/camera.h"

namespace game {

// Sits on "Main Camera" and owns its pose: the named views and the resting view.
class CameraMovement : public engine::Component {
public:
    enum class CameraView : std::int32_t {
        STARTPOSITION = 0,
        REAR = 1,
        TOP = 2,
        FRONT = 3,
        SCOREBLUE = 4,
        SCORERED = 5,
        ABOVE = 6,
        BACKSTRAIGHT = 7,
        NEVERCHANGE = 8,
        REARREAR = 9,
        ABOVE_RED_SCORE = 10,
        ABOVE_BLUE_SCORE = 11,
    };

    // Declares the view names; every type with a view field calls it before that field.
    template <class R> static void ReflectViews(R& r) {
        r.template Enum<CameraView>({{"STARTPOSITION", CameraView::STARTPOSITION},
                                     {"REAR", CameraView::REAR},
                                     {"TOP", CameraView::TOP},
                                     {"FRONT", CameraView::FRONT},
                                     {"SCOREBLUE", CameraView::SCOREBLUE},
                                     {"SCORERED", CameraView::SCORERED},
                                     {"ABOVE", CameraView::ABOVE},
                                     {"BACKSTRAIGHT", CameraView::BACKSTRAIGHT},
                                     {"NEVERCHANGE", CameraView::NEVERCHANGE},
                                     {"REARREAR", CameraView::REARREAR},
                                     {"ABOVE_RED_SCORE", CameraView::ABOVE_RED_SCORE},
                                     {"ABOVE_BLUE_SCORE", CameraView::ABOVE_BLUE_SCORE}});
    }

    bool movementToTopViewObstucted = false;
    // The resting view.
    CameraView startPosition = CameraView::STARTPOSITION;
    // The view of the move most recently begun.
    CameraView currentCameraView = CameraView::STARTPOSITION;

    // Finds the camera on this object and snaps it to the resting view when that is
    // BACKSTRAIGHT or TOP; any other resting view keeps the scene's pose. False, logged,
    // when the object has no camera.
    bool Initialize();

    template <class R> static void Reflect(R& r) {
        ReflectViews(r);
        r.Field("movementToTopViewObstucted", &CameraMovement::movementToTopViewObstucted);
        r.State("cam", &CameraMovement::cam_);
        r.Field("startPosition", &CameraMovement::startPosition);
        r.Field("currentCameraView", &CameraMovement::currentCameraView);
    }

private:
    engine::Camera* cam_ = nullptr;
};

} // namespace game
