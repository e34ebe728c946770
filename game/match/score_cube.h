#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace game {

// One cube of a side's score display. When the side's score reaches cubeNumber the
// score manager starts Move on the cube: a short wait, then a slide along z.
class ScoreCube : public engine::Component {
public:
    enum class MoveDirection : std::int32_t { POSITIVE_Z = 0, NEGATIVE_Z = 1 };

    int cubeNumber = 1;
    float moveDistance = 0.03f;  // scene units
    float movementSpeed = 0.01f; // units per second
    float delay = 1.0f;          // seconds between the goal and the slide
    MoveDirection moveDirection = MoveDirection::NEGATIVE_Z;

    // Records the world position as the reset position.
    void OnStart() override;

    // Waits delay seconds, fixes the target moveDistance from where the cube is then,
    // and slides there at movementSpeed, ending on the frame after it arrives. A cube
    // moved meanwhile (a reset) slides on toward the same target. Start it on this cube.
    engine::Sequence Move();

    // The world position at start-up, where a reset puts the cube back.
    glm::vec3 StartPos() const { return startPos_; }

    template <class R> static void Reflect(R& r) {
        r.template Enum<MoveDirection>(
            {{"POSITIVE_Z", MoveDirection::POSITIVE_Z}, {"NEGATIVE_Z", MoveDirection::NEGATIVE_Z}});
        r.Field("cubeNumber", &ScoreCube::cubeNumber);
        r.Field("moveDistance", &ScoreCube::moveDistance);
        r.Field("movementSpeed", &ScoreCube::movementSpeed);
        r.Field("delay", &ScoreCube::delay);
        r.Field("moveDirection", &ScoreCube::moveDirection);
        r.State("startPos", &ScoreCube::startPos_);
        r.State("hypoPos", &ScoreCube::hypoPos_);
    }

private:
    glm::vec3 startPos_{0.0f};
    // The last stepped position, before the step is limited to the target.
    glm::vec3 hypoPos_{0.0f};
};

} // namespace game
