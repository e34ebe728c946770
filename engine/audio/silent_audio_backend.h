#pragma once

#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

struct Time;

// Plays nothing, but keeps each voice's playing state on the game clock: a sound plays for
// its clip's length divided by its pitch, and a looping one until it is stopped.
class SilentAudioBackend : public AudioBackend {
public:
    // The clock must outlive the backend.
    explicit SilentAudioBackend(const Time& clock) : clock_(clock) {}

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip,
              const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void Apply(VoiceId voice, const VoiceSettings& settings) override;
    bool IsPlaying(VoiceId voice) const override;

private:
    struct Voice {
        bool used = false;
        bool playing = false;
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0; // clip seconds played, as of lastTime; counts on past the
                               // end of a pass until the pass is settled
        double lastTime = 0.0; // game time
        VoiceSettings settings;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    double PositionNow(const Voice& voice) const;
    // Counts the time played up to now; with passes, also ends a finished sound and
    // keeps only the current pass of a loop, which needs the clip's length.
    void Settle(Voice& voice, bool passes);

    const Time& clock_;
    std::vector<Voice> voices_;
};

} // namespace engine
