/*
 * Glides a camera between fixed views, with at most one glide running on the component at a time.
 * An immediate request stops the component's sequences and starts MoveTo, which steps the pose
 * once per frame with velocities carried over from the previous glide. A delayed request first
 * counts frame time, then passes the hold test unless it is for a score view, and ends in the same
 * immediate request. MoveTo records when its view began and how long it holds, and HeldAgainstPlay
 * reads both.
 */
#include "game/camera/camera_movement.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/rotation.h"
#include "game/camera/camera_step.h"
#include "game/camera/camera_view_table.h"

namespace game {

namespace {

constexpr float kReturnDelay = 2.0f; // seconds before gliding back to the resting view

using View = CameraMovement::CameraView;

bool IsScoreView(View view) {
    return view == View::SCOREBLUE || view == View::SCORERED || view == View::ABOVE_RED_SCORE ||
           view == View::ABOVE_BLUE_SCORE;
}

// Counts a goal's request while it waits, however the wait ends.
class WaitingCount {
public:
    explicit WaitingCount(int& count) : count_(count) { ++count_; }
    ~WaitingCount() { --count_; }
    WaitingCount(const WaitingCount&) = delete;
    WaitingCount& operator=(const WaitingCount&) = delete;

private:
    int& count_;
};

} // namespace

void CameraMovement::Initialize() {
    cam_ = GetComponent<engine::Camera>();
    if (!cam_) {
        engine::Log::Error(Name() + " no Camera attached");
    }
    if (startPosition != CameraView::BACKSTRAIGHT && startPosition != CameraView::TOP) {
        return;
    }
    // The view table must have entries for BACKSTRAIGHT and TOP, since the lookup is dereferenced
    // unchecked.
    const CameraViewTarget& rest = *FindCameraViewTarget(startPosition);
    GetTransform().SetPosition(rest.position);
    GetTransform().SetRotation(engine::EulerToRotation(rest.rotation));
    if (cam_) {
        cam_->SetFieldOfView(rest.fieldOfView);
    }
}

engine::Sequence CameraMovement::MoveTo(CameraView cameraView,
                                        bool moveBackToStartPositionAfterThat) {
    currentCameraView = cameraView;
    viewBeganAt_ = Clock().time;
    // The resting view is tested first, so its hold wins even when a return is requested. With a
    // minimum of 1 and a resting hold of 3, the resting view holds 3 s, a view that returns 2 s
    // and another 1 s.
    if (minimumViewHoldTime <= 0.0f) {
        viewHold_ = 0.0f;
    } else if (cameraView == startPosition) {
        viewHold_ = std::max(minimumViewHoldTime, restingViewHoldTime);
    } else if (moveBackToStartPositionAfterThat) {
        viewHold_ = std::max(minimumViewHoldTime, kReturnDelay);
    } else {
        viewHold_ = minimumViewHoldTime;
    }
    float timer = 0.0f;
    float timerForStartPosition = 0.0f;
    while (true) {
        const float deltaTime = DeltaTime();
        if (moveBackToStartPositionAfterThat) {
            timerForStartPosition += deltaTime;
            // While a goal waits, this is tested again each frame; if the move's own duration runs
            // out first, it ends without a glide back.
            if (timerForStartPosition > kReturnDelay && waitingGoalRequests_ == 0) {
                // Stops this move too; it still finishes this step.
                StartNewCameraMovementFromWithinCoroutine(startPosition, false);
            }
        }
        StepToward(cameraView, deltaTime);
        timer += deltaTime;
        co_await engine::NextFrame{};
        if (timer >= kCameraMoveDuration) {
            co_return;
        }
    }
}

void CameraMovement::StartNewCameraMovementFromWithinCoroutine(
    CameraView cameraView, bool moveBackToStartPositionAfterThat) {
    // A failure to stop is only logged, so the requested move starts regardless.
    try {
        StopAllSequences();
    } catch (const std::exception& error) {
        engine::Log::Error(Name() + " stopping the camera's sequences failed: " + error.what());
    } catch (...) {
        engine::Log::Error(Name() + " stopping the camera's sequences failed");
    }
    StartSequence(MoveTo(cameraView, moveBackToStartPositionAfterThat));
}

engine::Sequence
CameraMovement::StopAndStartCameraMovementWithDelay(CameraView cameraView, float delay,
                                                    bool moveBackToStartPositionAfterThat) {
    const bool goal = IsScoreView(cameraView);
    {
        // Scoped to the wait, so the count has dropped again before the new move starts.
        std::optional<WaitingCount> waiting;
        if (goal) {
            waiting.emplace(waitingGoalRequests_);
        }
        float timer = 0.0f;
        // The current frame counts at once: a delay of 1 s at 0.4 s per frame passes after three
        // frames.
        while (timer < delay) {
            timer += DeltaTime();
            co_await engine::NextFrame{};
        }
    }
    // Tested after the delay, so the view and hold at that moment decide, not those when the
    // request was made.
    if (!goal && HeldAgainstPlay(cameraView)) {
        co_return; // play asks again when it next reaches a trigger
    }
    StartNewCameraMovementFromWithinCoroutine(cameraView, moveBackToStartPositionAfterThat);
}

engine::Sequence CameraMovement::SlideCameraSideways() {
    if (currentCameraView != CameraView::STARTPOSITION && currentCameraView != CameraView::TOP) {
        co_return;
    }
    const engine::InputFrame& input = GetScene().Input();
    if (!input.touches.empty()) {
        initXTouchPosition_ = input.touches[0].position.x;
    }
    // The scene hands a new input frame every frame: read it afresh.
    while (SlideStep(GetTransform(), GetScene().Input(), initXTouchPosition_)) {
        co_await engine::NextFrame{};
    }
    StartNewCameraMovementFromWithinCoroutine(CameraView::TOP, false);
}

void CameraMovement::StepToward(CameraView cameraView, float deltaTime) {
    if (const CameraViewTarget* target = FindCameraViewTarget(cameraView)) {
        StepCameraToward(GetTransform(), cam_, *target, vector3Velocity_, floatVelocity_,
                         deltaTime);
    }
}

bool CameraMovement::HeldAgainstPlay(CameraView cameraView) const {
    // A zero minimum also switches off the goal and obstruction tests below, even if viewHold_ was
    // set earlier.
    if (minimumViewHoldTime <= 0.0f) {
        return false;
    }
    const bool topView = cameraView == View::TOP || cameraView == View::STARTPOSITION;
    return waitingGoalRequests_ > 0 || Clock().time - viewBeganAt_ < viewHold_ ||
           (topView && movementToTopViewObstucted);
}

float CameraMovement::DeltaTime() const {
    return GetScene().GetTime().deltaTime;
}

} // namespace game
