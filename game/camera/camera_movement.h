#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/render/camera.h"

namespace game {

// Owns the pose and field of view of the camera on its object: glides it into one of
// the named views, back to the resting view, and sideways along the table under a finger.
// Every move is started on this component, so a later request cancels the earlier ones.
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

    // Set while the ball is inside the camera-restriction area, before the blue goal:
    // play's requests for TOP or STARTPOSITION are refused meanwhile (with a hold set),
    // so the view that shows the defence stays.
    bool movementToTopViewObstucted = false;
    // Seconds a view holds before play (figures, zones, camera volumes, the menu's shake)
    // may replace it; a view that glides back to the resting view holds until then. Play's
    // requests made meanwhile are dropped: play asks again at its next trigger. Goals, the
    // player's own camera actions and the glide back are never held. 0: no hold at all.
    float minimumViewHoldTime = 0.0f;
    // Seconds the resting view holds once reached, so that the camera spends most of the
    // play there and leaves it for a moment at a time (with minimumViewHoldTime set).
    float restingViewHoldTime = 0.0f;
    // The resting view: snapped to by Initialize (BACKSTRAIGHT and TOP only) and glided
    // back to after a move that asks for it.
    CameraView startPosition = CameraView::STARTPOSITION;
    // The view of the move most recently begun; a move's end leaves it alone.
    CameraView currentCameraView = CameraView::STARTPOSITION;

    // Finds the camera on this object and snaps it to the resting view if that is
    // BACKSTRAIGHT or TOP; any other resting view keeps the scene's pose. Without a
    // camera component it logs that and moves only position and rotation later on.
    void Initialize();

    // The move into cameraView: one smoothing step per frame for 6 s of summed frame
    // time. With moveBackToStartPositionAfterThat it requests startPosition (read then)
    // once more than 2 s have passed. NEVERCHANGE and values outside the view table move
    // nothing. Built only; StartNewCameraMovementFromWithinCoroutine starts it.
    engine::Sequence MoveTo(CameraView cameraView, bool moveBackToStartPositionAfterThat);

    // Stops every sequence of this component (the running move, waiting delayed requests)
    // and starts the move into cameraView here; its first step runs inside this call.
    void StartNewCameraMovementFromWithinCoroutine(CameraView cameraView,
                                                   bool moveBackToStartPositionAfterThat);

    // Waits delay seconds of summed frame time, then makes the immediate request. Start
    // it on this component, so that a later request cancels it; delay 0 fires inside the
    // starting call.
    engine::Sequence StopAndStartCameraMovementWithDelay(CameraView cameraView, float delay,
                                                         bool moveBackToStartPositionAfterThat);

    // While touch 0 stays in the top tenth of the screen, puts the camera's world x at
    // 0.002 units per pixel the finger has moved left since the start; then requests TOP.
    // Does nothing unless the current view is STARTPOSITION or TOP. Meant to be started
    // on another component, so that camera requests do not cancel it.
    engine::Sequence SlideCameraSideways();

    // Declares the view names; every type with a CameraView field calls it before the field.
    template <class R> static void ReflectCameraView(R& r) {
        r.template Enum<CameraView>({
            {"STARTPOSITION", CameraView::STARTPOSITION},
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
            {"ABOVE_BLUE_SCORE", CameraView::ABOVE_BLUE_SCORE},
        });
    }

    template <class R> static void Reflect(R& r) {
        ReflectCameraView(r);
        r.Field("movementToTopViewObstucted", &CameraMovement::movementToTopViewObstucted);
        r.Field("minimumViewHoldTime", &CameraMovement::minimumViewHoldTime);
        r.Field("restingViewHoldTime", &CameraMovement::restingViewHoldTime);
        r.State("cam", &CameraMovement::cam_);
        r.State("vector3Velocity", &CameraMovement::vector3Velocity_);
        r.State("floatVelocity", &CameraMovement::floatVelocity_);
        r.State("initXTouchPosition", &CameraMovement::initXTouchPosition_);
        r.Field("startPosition", &CameraMovement::startPosition);
        r.Field("currentCameraView", &CameraMovement::currentCameraView);
    }

private:
    // One smoothing step of position, rotation and field of view toward the view.
    void StepToward(CameraView cameraView, float deltaTime);
    float DeltaTime() const;
    // Whether a request from play for this view is refused: the current view has not held
    // long enough yet, a goal's view is on its way, or the ball is where a top view would
    // hide it.
    bool HeldAgainstPlay(CameraView cameraView) const;

    engine::Camera* cam_ = nullptr;
    // Running velocities shared by all moves and never reset: a move starts with what
    // the one before it left, and the very first with a field-of-view velocity of 1.
    glm::vec3 vector3Velocity_{0.0f};
    float floatVelocity_ = 1.0f;
    float initXTouchPosition_ = 0.0f;
    // Scene time at which the current move began, and how long it holds against play.
    double viewBeganAt_ = 0.0;
    float viewHold_ = 0.0f;
    // Goals' requests still counting their delay; the glide back waits for them, as it
    // would cancel them.
    int waitingGoalRequests_ = 0;
};

} // namespace game
