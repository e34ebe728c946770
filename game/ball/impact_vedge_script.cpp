/*
 * Looks up the shared audio source by object name at start, then plays it on each contact entry
 * with the object named Ball.
 */
#include "game/ball/impact_vedge_script.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collision.h"
#include "game/base/lookup.h"

namespace game {

void ImpactVedgeScript::OnStart() {
    VedgeImpactAudioSource_ =
        FindComponent<engine::AudioSource>(GetScene(), "AudioSourceVedgeImpact");
    // A missing source is logged here, and later contacts then stay silent.
    if (!VedgeImpactAudioSource_) {
        ReportMissing(*this, "AudioSource of \"AudioSourceVedgeImpact\"");
    }
}

void ImpactVedgeScript::OnCollisionEntry(const engine::Collision& contact) {
    if (contact.otherObject->Name() == "Ball" && VedgeImpactAudioSource_) {
        VedgeImpactAudioSource_->Play();
    }
}

} // namespace game
