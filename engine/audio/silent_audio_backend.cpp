/*
 * Tracks which voices would still be sounding, without a timer or a per-frame update. A voice id
 * is an index into voices_, so destroying a voice resets its slot in place and leaves the other
 * ids valid. Each voice stores a position and the game time at which it was taken; PositionNow
 * extrapolates from that pair when asked, and Settle moves the pair up to now.
 */
#include "engine/audio/silent_audio_backend.h"

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"

namespace engine {

// Takes the lowest free slot before growing the vector, so the id of a destroyed voice can be
// handed out again.
VoiceId SilentAudioBackend::CreateVoice() {
    Voice fresh;
    fresh.used = true;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].used) {
            voices_[i] = fresh;
            return static_cast<VoiceId>(i);
        }
    }
    voices_.push_back(fresh);
    return static_cast<VoiceId>(voices_.size() - 1);
}

void SilentAudioBackend::DestroyVoice(VoiceId voice) {
    if (Voice* found = Find(voice)) {
        *found = Voice{};
    }
}

void SilentAudioBackend::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip,
                              const VoiceSettings& settings) {
    Voice* found = Find(voice);
    // Refusing a null clip keeps the rule that a playing voice has one, which IsPlaying and Settle
    // rely on when they read its length. A sound already playing goes on.
    if (!found || !clip) {
        return;
    }
    found->playing = true;
    found->clip = std::move(clip);
    found->position = 0.0;
    found->lastTime = clock_.time;
    found->settings = settings;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    if (Voice* found = Find(voice)) {
        found->playing = false;
    }
}

void SilentAudioBackend::Apply(VoiceId voice, const VoiceSettings& settings) {
    if (Voice* found = Find(voice)) {
        // The time played so far counts at the old pitch. Only a change between looping
        // and not needs the clip's length now, so a clip not yet made stays unmade.
        Settle(*found, settings.loop != found->settings.loop);
        found->settings = settings;
    }
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    const Voice* found = Find(voice);
    if (!found || !found->playing) {
        return false;
    }
    // A sound that ran out may still have its playing flag set; comparing the position here is
    // what reports it as ended.
    return found->settings.loop || PositionNow(*found) < found->clip->Length();
}

SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) {
    return const_cast<Voice*>(static_cast<const SilentAudioBackend*>(this)->Find(voice));
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
    // The negative test comes first because the cast would turn -1 into a huge index.
    if (voice < 0 || static_cast<std::size_t>(voice) >= voices_.size() ||
        !voices_[static_cast<std::size_t>(voice)].used) {
        return nullptr;
    }
    return &voices_[static_cast<std::size_t>(voice)];
}

double SilentAudioBackend::PositionNow(const Voice& voice) const {
    // From position 1.0, two seconds of game time at pitch 1.5 give 1.0 + 2 * 1.5 = 4.0 clip
    // seconds.
    return voice.position + (clock_.time - voice.lastTime) * voice.settings.pitch;
}

void SilentAudioBackend::Settle(Voice& voice, bool passes) {
    if (voice.playing) {
        voice.position = PositionNow(voice);
    }
    if (voice.playing && passes) {
        const double length = voice.clip->Length();
        // Ending a finished sound here stops it from coming back when looping is switched on
        // later. For a loop of a 2-second clip, position 7.5 becomes 1.5, leaving 0.5 clip seconds
        // once looping is off.
        if (!voice.settings.loop && voice.position >= length) {
            voice.playing = false;
        } else if (voice.settings.loop && length > 0.0) {
            // Only the current pass counts, so ending the loop finishes that pass.
            voice.position = std::fmod(voice.position, length);
        }
    }
    // Moves together with the position; otherwise the same stretch would be counted twice.
    voice.lastTime = clock_.time;
}

} // namespace engine
