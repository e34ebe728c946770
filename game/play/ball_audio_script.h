#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/physics/rigidbody.h"

namespace game {

// Sits on the ball: the rolling sound while it touches the table top, and the throw-in.
class BallAudioScript : public engine::Component {
public:
    // Finds "AudioSourceBallRolling", "AudioSourceThrowIn" and the ball's rigid body.
    // False, logged, when one is missing.
    bool Initialize();
    // "ThrowIn" plays the throw-in sound from its start; any other name does nothing.
    // False when the sound's source is missing.
    bool PlaySound(const std::string& sound);

    template <class R> static void Reflect(R& r) {
        r.State("audioSourceBallRolling", &BallAudioScript::audioSourceBallRolling_);
        r.State("audioSourceThrowIn", &BallAudioScript::audioSourceThrowIn_);
        r.State("rb", &BallAudioScript::rb_);
    }

private:
    void OnCollisionEntry(const engine::Collision& contact) override;
    void OnCollisionExit(const engine::Collision& contact) override;

    engine::AudioSource* audioSourceBallRolling_ = nullptr;
    engine::AudioSource* audioSourceThrowIn_ = nullptr;
    engine::Rigidbody* rb_ = nullptr;
};

} // namespace game
