#include "engine/input/scripted_input_source.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Frame times are sums of float frame durations and drift below the decimal times
// a script is written in (fifty frames of 0.02 s add up to just under 1 s).
constexpr double kTimeTolerance = 1e-6;

} // namespace

ScriptedInputSource::ScriptedInputSource(std::vector<InputEvent> events, glm::vec2 screenSize)
    : events_(std::move(events)), screenSize_(screenSize) {
    std::stable_sort(events_.begin(), events_.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.time < b.time; });
}

InputFrame ScriptedInputSource::Poll(double frameTime, float deltaTime) {
    InputFrame frame;
    while (next_ < events_.size() && events_[next_].time <= frameTime + kTimeTolerance) {
        Apply(events_[next_], frame);
        ++next_;
    }
    frame.touches = fingers_.MakeTouches(deltaTime);
    frame.acceleration = acceleration_;
    frame.screenSize = screenSize_;
    return frame;
}

void ScriptedInputSource::Apply(const InputEvent& event, InputFrame& frame) {
    switch (event.kind) {
    case InputEvent::Kind::Down:
        fingers_.FingerDown(event.fingerId, event.position);
        break;
    case InputEvent::Kind::Move:
        fingers_.FingerMove(event.fingerId, event.position);
        break;
    case InputEvent::Kind::Up:
        fingers_.FingerUp(event.fingerId);
        break;
    case InputEvent::Kind::Accel:
        acceleration_ = event.acceleration;
        break;
    case InputEvent::Kind::Key:
        frame.keysPressed.push_back(event.key);
        break;
    }
}

} // namespace engine
