#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace game {

// Spins its button now and then to catch the eye: every timeBetweenShakies seconds it
// turns at a constant rate for timeShaking seconds, then snaps back to (0, 0, 90).
class ButtonShakeOccasionally : public engine::Component {
public:
    static constexpr bool kRunsWhilePaused = true;

    float timeBetweenShakies = 15.0f; // seconds between the starts of two spins
    float timeShaking = 2.0f;         // seconds one spin lasts
    glm::vec3 rotation{0.0f};         // degrees per second about the world axes

    template <class R> static void Reflect(R& r) {
        r.Field("timeBetweenShakies", &ButtonShakeOccasionally::timeBetweenShakies);
        r.Field("timeShaking", &ButtonShakeOccasionally::timeShaking);
        r.Field("rotation", &ButtonShakeOccasionally::rotation);
        r.State("betweenShCounter", &ButtonShakeOccasionally::betweenShCounter_);
        r.State("shakeCounter", &ButtonShakeOccasionally::shakeCounter_);
        r.State("coroutineIsRunning", &ButtonShakeOccasionally::coroutineIsRunning_);
    }

private:
    void OnEnable() override;
    void OnFrameUpdate() override;
    engine::Sequence Spin();
    void RestPose();

    float betweenShCounter_ = 0.0f; // seconds since the last spin began
    float shakeCounter_ = 0.0f;     // seconds into the current spin
    bool coroutineIsRunning_ = false;
};

} // namespace game
