/*
 * Looks up the ball's two sound sources and starts or stops them. Rolling follows contact with the
 * object named Tabletop: entry starts it and exit stops it, while the throw-in sound plays on
 * request through PlaySound. Initialize has to run first, because until then both sources are null
 * and nothing sounds.
 */
#include "game/play/ball_audio_script.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/base/lookup.h"

namespace game {

bool BallAudioScript::Initialize() {
    // All lookups are stored before any is checked, so one missing source makes this return false
    // yet leaves the other playable.
    audioSourceBallRolling_ =
        FindComponent<engine::AudioSource>(GetScene(), "AudioSourceBallRolling");
    audioSourceThrowIn_ = FindComponent<engine::AudioSource>(GetScene(), "AudioSourceThrowIn");
    rb_ = GetComponent<engine::Rigidbody>();
    if (!audioSourceBallRolling_) {
        return ReportMissing(*this, "AudioSource of \"AudioSourceBallRolling\"");
    }
    if (!audioSourceThrowIn_) {
        return ReportMissing(*this, "AudioSource of \"AudioSourceThrowIn\"");
    }
    return rb_ || ReportMissing(*this, "Rigidbody");
}

bool BallAudioScript::PlaySound(const std::string& sound) {
    if (sound != "ThrowIn") {
        return true;
    }
    if (!audioSourceThrowIn_) {
        return false;
    }
    audioSourceThrowIn_->Play();
    return true;
}

void BallAudioScript::OnCollisionEntry(const engine::Collision& contact) {
    if (contact.otherObject->Name() == "Tabletop" && audioSourceBallRolling_) {
        audioSourceBallRolling_->Play();
    }
}

void BallAudioScript::OnCollisionExit(const engine::Collision& contact) {
    if (contact.otherObject->Name() == "Tabletop" && audioSourceBallRolling_) {
        audioSourceBallRolling_->Stop();
    }
}

} // namespace game
