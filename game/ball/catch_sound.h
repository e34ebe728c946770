#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/physics/rigidbody.h"

namespace game {

class CatchAndShoot;

// Sits on a rod and sounds when it catches the ball, as loud as the ball came in fast.
// Sharing the figures' impact source, the catch takes the place of the tap of the same
// contact.
class CatchSound : public engine::Component {
public:
    engine::AudioSource* audioSource = nullptr;
    std::string clip;
    engine::Rigidbody* ball = nullptr;
    float volume = 1.0f;          // gain of a catch at fullVolumeSpeed or faster
    float fullVolumeSpeed = 2.0f; // m/s
    float quietestVolume = 0.2f;  // a ball that stood still is still heard landing

    template <class R> static void Reflect(R& r) {
        r.Field("audioSource", &CatchSound::audioSource);
        r.Field("clip", &CatchSound::clip);
        r.Field("ball", &CatchSound::ball);
        r.Field("volume", &CatchSound::volume);
        r.Field("fullVolumeSpeed", &CatchSound::fullVolumeSpeed);
        r.Field("quietestVolume", &CatchSound::quietestVolume);
    }

private:
    void OnStart() override;
    void OnFrameUpdate() override;

    CatchAndShoot* catchAndShoot_ = nullptr;
    bool held_ = false;
    float ballSpeed_ = 0.0f; // as the ball came in, before the catch stopped it
};

} // namespace game
