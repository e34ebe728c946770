#pragma once

#include <set>
#include <string>
#include <utility>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace engine {

class AudioSystem;

// Plays a clip of the scene's audio system, named by its clip field. Volume, pitch and
// loop may change while it plays. Disabling it or deactivating its object stops it.
// While the scene is paused it goes silent (it plays on unheard), unless it is one that
// plays while paused (music).
class AudioSource : public Component {
public:
    ~AudioSource() override;

    // Plays the clip from its beginning, restarting it if it plays. The clip is looked
    // up by name now; without it, or while the source is inactive or disabled, nothing
    // plays and a warning is logged once.
    void Play();
    void Stop();
    bool IsPlaying() const;

    const std::string& ClipName() const { return clip_; }
    // Takes effect at the next Play.
    void SetClip(std::string name) { clip_ = std::move(name); }
    // Gain, used clamped to 0..1.
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    // Playback rate factor: 2 plays twice as fast and an octave higher. Used as at least
    // 0.01.
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);

    template <class R> static void Reflect(R& r) {
        r.Field("clip", &AudioSource::clip_);
        r.Field("volume", &AudioSource::volume_);
        r.Field("pitch", &AudioSource::pitch_);
        r.Field("loop", &AudioSource::loop_);
        r.Field("playOnStart", &AudioSource::playOnStart_);
        r.Field("playsWhilePaused", &AudioSource::playsWhilePaused_);
        r.Operation("Play", &AudioSource::Play);
        r.Operation("Stop", &AudioSource::Stop);
    }

protected:
    void OnAttach() override;

private:
    friend class AudioSystem;

    void OnStart() override;
    void OnDisable() override;
    VoiceSettings Settings() const;
    void ApplySettings();
    void WarnOnce(const std::string& text);

    AudioSystem* system_ = nullptr;
    VoiceId voice_ = kNoVoice;
    std::string clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnStart_ = false;
    bool playsWhilePaused_ = false;
    std::set<std::string> warned_;
};

} // namespace engine
