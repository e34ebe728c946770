/*
 * Queues presses as finger events arrive and lists at most one touch per finger each frame. The
 * event methods change only a held press, or add a new one, while MakeTouches alone advances what
 * has been reported and removes finished presses. Since the queue keeps down order, a finger's
 * older press reports its end before its newer one begins.
 */
#include "engine/input/finger_tracker.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {

FingerTracker::Press* FingerTracker::HeldPress(int fingerId) {
    // At most one press per finger is still held; older ones only wait to report
    // their end.
    for (Press& press : presses_) {
        if (press.fingerId == fingerId && press.release == Release::None) {
            return &press;
        }
    }
    return nullptr;
}

void FingerTracker::FingerDown(int fingerId, glm::vec2 position) {
    if (Press* held = HeldPress(fingerId)) {
        held->position = position;
        return;
    }
    // No press of this finger is held here, so the count covers released ones still waiting. With
    // three waiting a fourth down is dropped, and its moves and up then find no held press.
    const auto waiting = std::count_if(presses_.begin(), presses_.end(), [&](const Press& press) {
        return press.fingerId == fingerId;
    });
    if (waiting >= kMaxPressesPerFinger || presses_.size() >= std::size_t(kMaxPresses)) {
        return;
    }
    presses_.push_back(Press{.fingerId = fingerId, .position = position});
}

void FingerTracker::FingerMove(int fingerId, glm::vec2 position) {
    if (Press* held = HeldPress(fingerId)) {
        held->position = position;
    }
}

void FingerTracker::FingerUp(int fingerId) {
    EndPress(fingerId, Release::Up);
}

void FingerTracker::FingerCancel(int fingerId) {
    EndPress(fingerId, Release::Cancel);
}

void FingerTracker::EndPress(int fingerId, Release how) {
    if (Press* held = HeldPress(fingerId)) {
        held->release = how;
    }
}

std::vector<Touch> FingerTracker::MakeTouches(float deltaTime) {
    std::vector<Touch> touches;
    for (Press& press : presses_) {
        // A finger lifted and pressed again between two frames: its new press waits
        // one frame, so a frame never lists one finger twice.
        const bool listed = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) {
            return t.fingerId == press.fingerId;
        });
        if (listed) {
            continue;
        }
        Touch touch{.fingerId = press.fingerId,
                    .position = press.position,
                    .deltaPosition = press.position - press.reportedPosition,
                    .deltaTime = deltaTime};
        // Tested before the release, so a tap that is already over still gets its Began frame and
        // ends in the next.
        if (!press.beganReported) {
            touch.phase = TouchPhase::Began;
            // reportedPosition is still zero, so a press at (300, 200) would otherwise claim a
            // movement of (300, 200).
            touch.deltaPosition = glm::vec2(0.0f);
            press.beganReported = true;
        } else if (press.release != Release::None) {
            touch.phase = press.release == Release::Up ? TouchPhase::Ended : TouchPhase::Cancelled;
            // If the last frame moved 30 pixels and the lift adds 2, the touch reports 30. A
            // cancel keeps its own delta.
            if (touch.phase == TouchPhase::Ended &&
                glm::length(touch.deltaPosition) < glm::length(press.reportedDelta)) {
                touch.deltaPosition = press.reportedDelta;
            }
            press.endReported = true;
        } else {
            touch.phase = press.position != press.reportedPosition ? TouchPhase::Moved
                                                                   : TouchPhase::Stationary;
        }
        press.reportedPosition = press.position;
        press.reportedDelta = touch.deltaPosition;
        touches.push_back(touch);
    }
    // Removal waits until the loop is over, because erasing inside it would invalidate its
    // iterators.
    std::erase_if(presses_, [](const Press& press) { return press.endReported; });
    return touches;
}

} // namespace engine
