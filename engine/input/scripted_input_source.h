#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/finger_tracker.h"
#include "engine/input/input_script.h"
#include "engine/input/input_source.h"

namespace engine {

// Plays an input script: each event is applied at the first frame whose time is at
// or after the event's time.
class ScriptedInputSource : public InputSource {
public:
    // Events at the same time keep their given order.
    explicit ScriptedInputSource(std::vector<InputEvent> events,
                                 glm::vec2 screenSize = {1920.0f, 1080.0f});

    InputFrame Poll(double frameTime, float deltaTime) override;

private:
    void Apply(const InputEvent& event, InputFrame& frame);

    std::vector<InputEvent> events_;
    std::size_t next_ = 0;
    glm::vec2 screenSize_;
    glm::vec3 acceleration_{0.0f, 0.0f, -1.0f};
    FingerTracker fingers_;
};

} // namespace engine
