/*
 * Drives one backend voice on behalf of a component. OnAttach registers with the audio system,
 * which assigns the voice; Play looks the clip up by name and hands it over, and the setters push
 * changed settings to the same voice. The destructor unregisters, which gives the voice back.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

constexpr float kMinPitch = 0.01f;

} // namespace

AudioSource::~AudioSource() {
    system_->Unregister(*this);
}

void AudioSource::OnAttach() {
    system_ = &GetScene().System<AudioSystem>();
    system_->Register(*this);
}

void AudioSource::OnStart() {
    if (playOnStart_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        WarnOnce(Name() + " cannot play while inactive or disabled");
        return;
    }
    // The shared pointer keeps the clip alive even if the store replaces that name later.
    std::shared_ptr<const AudioClip> clip = system_->Clips().Find(clip_);
    if (!clip) {
        WarnOnce(clip_.empty() ? Name() + " has no audio clip"
                               : Name() + " has no audio clip \"" + clip_ + "\"");
        return;
    }
    system_->Backend().Play(voice_, std::move(clip), Settings());
}

void AudioSource::Stop() {
    system_->Backend().Stop(voice_);
}

bool AudioSource::IsPlaying() const {
    return system_->Backend().IsPlaying(voice_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume;
    ApplySettings();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    ApplySettings();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    ApplySettings();
}

VoiceSettings AudioSource::Settings() const {
    // Limits apply only to what the backend receives; the fields keep their raw values. A volume
    // of 1.5 is sent as 1 and a pitch of 0 as 0.01.
    return {std::clamp(volume_, 0.0f, 1.0f), std::max(pitch_, kMinPitch), loop_};
}

void AudioSource::ApplySettings() {
    system_->Backend().Apply(voice_, Settings());
}

void AudioSource::WarnOnce(const std::string& text) {
    if (warned_.insert(text).second) {
        Log::Warning(text);
    }
}

} // namespace engine
