#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace game {

// The menu's rolling ball picture: while roll holds it turns by rollVector3 each frame.
class RollerUiBall : public engine::Component {
public:
    static constexpr bool kRunsWhilePaused = true;

    bool roll = false;
    glm::vec3 rollVector3{0.0f}; // degrees per frame about its own axes, not per second

    void StartRotation() { roll = true; }
    void StopRotation() { roll = false; }

    template <class R> static void Reflect(R& r) {
        r.Field("roll", &RollerUiBall::roll);
        r.Field("rollVector3", &RollerUiBall::rollVector3);
        r.Operation("StartRotation", &RollerUiBall::StartRotation);
        r.Operation("StopRotation", &RollerUiBall::StopRotation);
    }

private:
    void OnFrameUpdate() override;
};

} // namespace game
