/*
 * Plays the assigned source when a collider owned by the object named "Ball" enters; without a
 * source it stays silent.
 */
#include "game/ball/play_sound_on_impact.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"

namespace game {

void PlaySoundOnImpact::OnTriggerEntry(engine::Collider& other) {
    if (other.Owner().Name() == "Ball" && audioSource) {
        audioSource->Play();
    }
}

} // namespace game
