#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/physics/rigidbody.h"

namespace game {

// Sits on the rolling sound's source and makes it follow the ball: silent while the ball
// lies still or is held, louder and a little higher the faster it rolls.
class RollingVolume : public engine::Component {
public:
    engine::Rigidbody* ball = nullptr;
    float volume = 1.0f;          // gain at fullVolumeSpeed or faster
    float fullVolumeSpeed = 2.0f; // m/s
    float restSpeed = 0.02f;      // m/s; a ball this slow lies still, silent
    float lowestPitch = 0.8f;     // at rest
    float highestPitch = 1.2f;    // at fullVolumeSpeed

    template <class R> static void Reflect(R& r) {
        r.Field("ball", &RollingVolume::ball);
        r.Field("volume", &RollingVolume::volume);
        r.Field("fullVolumeSpeed", &RollingVolume::fullVolumeSpeed);
        r.Field("restSpeed", &RollingVolume::restSpeed);
        r.Field("lowestPitch", &RollingVolume::lowestPitch);
        r.Field("highestPitch", &RollingVolume::highestPitch);
    }

private:
    void OnStart() override;
    void OnFrameUpdate() override;

    engine::AudioSource* source_ = nullptr;
};

} // namespace game
