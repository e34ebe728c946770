#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// Plays voices through OpenAL Soft: one AL source per voice, one AL buffer per clip, shared
// by every voice that plays it. Sources sit on the listener, so nothing is panned or fades
// with distance. Mono and stereo clips play; others are refused with a warning.
class OpenAlBackend : public AudioBackend {
public:
    // The named output device, or the system's default for an empty name; nullptr when it
    // cannot be opened.
    static std::unique_ptr<OpenAlBackend> OpenDevice(std::string_view deviceName = {});
    // A device without a sound card that mixes only when Render is called, stereo at
    // sampleRate frames per second; nullptr when the library cannot make one.
    static std::unique_ptr<OpenAlBackend> OpenLoopback(int sampleRate);

    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    // kNoVoice when the device has no source left; the first time, with a warning.
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip,
              const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void Apply(VoiceId voice, const VoiceSettings& settings) override;
    bool IsPlaying(VoiceId voice) const override;
    // Copies the clip into a device buffer, which its plays then share.
    void Prepare(std::shared_ptr<const AudioClip> clip) override;

    // Loopback devices only: mixes the next frames and returns them interleaved left, right,
    // in -1..1. Empty on a sound-card device.
    std::vector<float> Render(int frames);

private:
    struct Device; // the AL handles, kept out of this header

    struct Voice {
        bool used = false;
        unsigned source = 0;
        std::shared_ptr<const AudioClip> clip; // keeps the clip's buffer alive
        VoiceSettings applied;
    };

    struct Buffer {
        std::shared_ptr<const AudioClip> clip;
        unsigned buffer = 0; // 0: the clip cannot be played
    };

    explicit OpenAlBackend(std::unique_ptr<Device> device);

    void MakeCurrent() const;
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void ReleaseUnusedBuffers();
    void SetSource(Voice& voice, const VoiceSettings& settings);

    std::unique_ptr<Device> device_;
    std::vector<Voice> voices_;
    std::map<const AudioClip*, Buffer> buffers_;
    bool warnedNoVoice_ = false;
};

} // namespace engine
