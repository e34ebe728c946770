#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace game {

// Sits on a trigger volume that sounds when the ball enters it.
class PlaySoundOnImpact : public engine::Component {
public:
    engine::AudioSource* audioSource = nullptr;

    template <class R> static void Reflect(R& r) {
        r.Field("audioSource", &PlaySoundOnImpact::audioSource);
    }

private:
    void OnTriggerEntry(engine::Collider& other) override;
};

} // namespace game
