#pragma once

#include <memory>

namespace engine {

class AudioClip;

// A player of one sound at a time; each audio source owns one.
using VoiceId = int;
constexpr VoiceId kNoVoice = -1;

struct VoiceSettings {
    float volume = 1.0f; // gain, 0..1
    float pitch = 1.0f;  // playback rate factor, above 0
    bool loop = false;
};

// What actually plays sound: a device in a window build, the silent backend headless.
// Calls with an unknown voice do nothing; IsPlaying answers false for it.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    // Plays the clip on the voice from its beginning, replacing what the voice played.
    virtual void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip,
                      const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // New settings for the sound the voice plays now and for later ones.
    virtual void Apply(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Takes the clip in ahead of its first play, which then starts at once; a backend
    // that plays from the clip itself has nothing to do.
    virtual void Prepare(std::shared_ptr<const AudioClip> /*clip*/) {}
};

} // namespace engine
