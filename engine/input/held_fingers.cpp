/*
 * Translates touches and the mouse button into small finger ids and feeds them to the
 * FingerTracker, which builds each frame's touch list. A press takes a free id and joins held_;
 * moves and lifts look it up there and do nothing when it is missing. A lift moves the id to
 * releasedIds_, where it stays reserved until MakeTouches has run.
 */
#include "engine/input/held_fingers.h"

#include <algorithm>

namespace engine {

void HeldFingers::TouchDown(DeviceTouch touch, glm::vec2 position) {
    if (Held* held = Find(false, touch)) {
        Move(held, position);
    } else {
        Press(Held{.touch = touch}, position);
    }
}

void HeldFingers::TouchMove(DeviceTouch touch, glm::vec2 position) {
    Move(Find(false, touch), position);
}

void HeldFingers::TouchUp(DeviceTouch touch, glm::vec2 position) {
    Release(Find(false, touch), position, false);
}

void HeldFingers::TouchCancel(DeviceTouch touch, glm::vec2 position) {
    Release(Find(false, touch), position, true);
}

void HeldFingers::MouseDown(glm::vec2 position) {
    // This also ignores a second mouse down while the button is held. A touch landing after the
    // mouse went down still gets a finger of its own.
    if (held_.empty()) {
        Press(Held{.mouse = true, .touch = {}}, position);
    }
}

void HeldFingers::MouseMove(glm::vec2 position) {
    Move(Find(true, {}), position);
}

void HeldFingers::MouseUp(glm::vec2 position) {
    Release(Find(true, {}), position, false);
}

std::vector<Touch> HeldFingers::MakeTouches(float deltaTime) {
    std::vector<Touch> touches = fingers_.MakeTouches(deltaTime);
    // Cleared after the tracker has built its list, so only later downs can take these ids.
    releasedIds_.clear();
    return touches;
}

HeldFingers::Held* HeldFingers::Find(bool mouse, DeviceTouch touch) {
    const auto found = std::find_if(held_.begin(), held_.end(), [&](const Held& finger) {
        return finger.mouse == mouse && (mouse || (finger.touch.device == touch.device &&
                                                   finger.touch.finger == touch.finger));
    });
    return found == held_.end() ? nullptr : &*found;
}

void HeldFingers::Move(Held* held, glm::vec2 position) {
    if (held) {
        fingers_.FingerMove(held->fingerId, position);
    }
}

void HeldFingers::Press(Held finger, glm::vec2 position) {
    // Chosen before the press joins held_, where its default id 0 would count as taken.
    finger.fingerId = FreeFingerId();
    fingers_.FingerDown(finger.fingerId, position);
    held_.push_back(finger);
}

void HeldFingers::Release(Held* held, glm::vec2 position, bool cancelled) {
    if (!held) {
        return;
    }
    // Copied because held points into held_, whose elements shift during the erase below.
    const int fingerId = held->fingerId;
    // FingerUp and FingerCancel take no position, so the lift's own position goes in as a last
    // move.
    fingers_.FingerMove(fingerId, position);
    cancelled ? fingers_.FingerCancel(fingerId) : fingers_.FingerUp(fingerId);
    releasedIds_.push_back(fingerId);
    std::erase_if(held_, [&](const Held& h) { return h.fingerId == fingerId; });
}

int HeldFingers::FreeFingerId() const {
    const auto taken = [&](int id) {
        return std::any_of(held_.begin(), held_.end(),
                           [&](const Held& h) { return h.fingerId == id; }) ||
               std::find(releasedIds_.begin(), releasedIds_.end(), id) != releasedIds_.end();
    };
    // With 0 and 2 held and 1 just lifted, a new press gets 3; after the next MakeTouches it would
    // get 1.
    int id = 0;
    while (taken(id)) {
        ++id;
    }
    return id;
}

} // namespace engine
