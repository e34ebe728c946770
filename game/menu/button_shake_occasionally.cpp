/*
 * Counts the time between spins in OnFrameUpdate and starts Spin as a sequence, which turns the
 * button frame by frame and then restores the rest pose. The two share coroutineIsRunning_: Spin
 * sets it and clears it at its end, and OnFrameUpdate starts a spin only while it is clear.
 */
#include "game/menu/button_shake_occasionally.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace game {

namespace {

constexpr glm::vec3 kRestPose{0.0f, 0.0f, 90.0f}; // degrees
constexpr float kSpinGap = 0.001f;                // seconds

} // namespace

void ButtonShakeOccasionally::RestPose() {
    GetTransform().SetEulerAngles(kRestPose);
}

void ButtonShakeOccasionally::OnEnable() {
    coroutineIsRunning_ = false;
    RestPose();
}

void ButtonShakeOccasionally::OnFrameUpdate() {
    // Keeps the period longer than a spin, so one is over before the next is due: 1 s between and
    // 2 s of shaking become 2.001 s between.
    if (timeBetweenShakies < timeShaking) {
        timeBetweenShakies = timeShaking + kSpinGap;
    }
    if (betweenShCounter_ < timeBetweenShakies) {
        betweenShCounter_ += GetScene().GetTime().deltaTime;
        return;
    }
    betweenShCounter_ = 0.0f;
    if (!coroutineIsRunning_) {
        StartSequence(Spin());
        return;
    }
    engine::Log::Info(Name() + " spin requested while one was running");
    coroutineIsRunning_ = false;
    RestPose();
}

engine::Sequence ButtonShakeOccasionally::Spin() {
    coroutineIsRunning_ = true;
    while (shakeCounter_ < timeShaking) {
        const float deltaTime = GetScene().GetTime().deltaTime;
        shakeCounter_ += deltaTime;
        GetTransform().Rotate(rotation * deltaTime, engine::Space::World);
        co_await engine::NextFrame{};
    }
    coroutineIsRunning_ = false;
    shakeCounter_ = 0.0f;
    RestPose();
}

} // namespace game
