#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace game {

// Sits on a corner wedge and knocks when the ball strikes it; all wedges share one sound.
class ImpactVedgeScript : public engine::Component {
public:
    template <class R> static void Reflect(R& r) {
        r.State("VedgeImpactAudioSource", &ImpactVedgeScript::VedgeImpactAudioSource_);
    }

private:
    void OnStart() override;
    void OnCollisionEntry(const engine::Collision& contact) override;

    engine::AudioSource* VedgeImpactAudioSource_ = nullptr;
};

} // namespace game
