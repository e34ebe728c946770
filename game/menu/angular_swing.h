#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace game {

// Swings its object to and fro about the world z axis: the angle is the sine of a
// counter that runs at swingSpeed per second and wraps to 0 at 360.
class AngularSwing : public engine::Component {
public:
    static constexpr bool kRunsWhilePaused = true;

    bool isSwinging = true;
    float swingSpeed = 1.0f; // counter units (radians of the sine) per second
    float amplitude = 1.0f;  // degrees

    // Sets isSwinging of the AngularSwing on the current scene's object "pendulum"; logs
    // a warning when there is none.
    static void ChangeSwingingStatus(bool swinging);

    void OnFrameUpdate() override;

    template <class R> static void Reflect(R& r) {
        r.Field("isSwinging", &AngularSwing::isSwinging);
        r.Field("swingSpeed", &AngularSwing::swingSpeed);
        r.Field("amplitude", &AngularSwing::amplitude);
        r.State("degreeCounter", &AngularSwing::degreeCounter_);
        r.State("sinus", &AngularSwing::sinus_);
        r.State("zEulerAngle", &AngularSwing::zEulerAngle_);
    }

private:
    float degreeCounter_ = 0.0f;
    float sinus_ = 0.0f;
    glm::vec3 zEulerAngle_{0.0f}; // degrees; only z changes
};

} // namespace game
