/*
 * Ties each registered audio source to a voice of the current backend. Register and Unregister
 * create and destroy that voice, FrameUpdate sends every source's settings to it each frame, and
 * SetBackend moves all sources to another backend. Voice ids mean something only to the backend
 * that made them.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/scene.h"

namespace engine {

AudioSystem::AudioSystem(Scene& scene)
    : scene_(scene), backend_(std::make_unique<SilentAudioBackend>(scene.GetTime())) {}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) {
        return;
    }
    for (AudioSource* source : sources_) {
        // Has to be asked before the old voice is destroyed on the next line.
        const bool loopGoesOn = source->Loop() && backend_->IsPlaying(source->voice_);
        backend_->DestroyVoice(source->voice_);
        source->voice_ = backend->CreateVoice();
        backend->Apply(source->voice_, source->Settings());
        if (auto clip = loopGoesOn ? clips_.Find(source->ClipName()) : nullptr) {
            backend->Play(source->voice_, std::move(clip), source->Settings());
        }
    }
    // The old backend is let go only now, because the loop above still needs it.
    backend_ = std::move(backend);
}

void AudioSystem::Prepare(std::string_view clipName) {
    if (auto clip = clips_.Find(clipName)) {
        backend_->Prepare(std::move(clip));
    }
}

void AudioSystem::FrameUpdate(float /*deltaTime*/) {
    const bool paused = scene_.Paused();
    for (AudioSource* source : sources_) {
        VoiceSettings settings = source->Settings();
        if (paused && !source->playsWhilePaused_) {
            // Changes the copy only; the source keeps its volume, which returns on the first frame
            // after the pause.
            settings.volume = 0.0f;
        }
        backend_->Apply(source->voice_, settings);
    }
}

void AudioSystem::Register(AudioSource& source) {
    source.voice_ = backend_->CreateVoice();
    sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    backend_->DestroyVoice(source.voice_);
    source.voice_ = kNoVoice;
    std::erase(sources_, &source);
}

} // namespace engine
