/*
 * Plays generated tones through an OpenAL backend on a loopback device and measures the samples it
 * mixes. Playback there moves on with the rendering rather than with real time, so a test plays on
 * a voice, renders a stretch and looks at its peak, frequency or length. Later tests put the same
 * backend under a scene's audio system and check which backend is chosen when no device is wanted
 * or the named one cannot be opened. The mix is interleaved stereo, which the measuring helpers
 * rely on.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/create_audio_backend.h"
#include "engine/audio/openal_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr int kChunk = kRate / 100; // 10 ms
// At 44100 Hz one cycle is exactly 100 samples, so the tone reaches its full peak of 0.5 at sample
// 25.
constexpr double kToneHz = 441.0;

// A sine tone at half scale; stereo clips carry it on the left only.
std::shared_ptr<const AudioClip> Tone(double seconds, int channels = 1) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> samples(frames * static_cast<std::size_t>(channels), 0.0f);
    for (std::size_t i = 0; i < frames; ++i) {
        // Stepping by the channel count writes the first channel of each frame; the others keep
        // their zeros.
        samples[i * static_cast<std::size_t>(channels)] =
            0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * kToneHz * i / kRate));
    }
    return std::make_shared<const AudioClip>(std::move(samples), kRate, channels);
}

// Expects interleaved stereo: channel 0 is left, 1 is right, and a negative value takes both.
float Peak(const std::vector<float>& samples, int channel = -1) {
    float peak = 0.0f;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (channel < 0 || static_cast<int>(i % 2) == channel) {
            peak = std::max(peak, std::abs(samples[i]));
        }
    }
    return peak;
}

// Upward zero crossings of the left channel per second.
double LeftFrequency(const std::vector<float>& mix) {
    int crossings = 0;
    // Starts at the second frame, as each step looks one frame back, two floats earlier.
    for (std::size_t i = 2; i < mix.size(); i += 2) {
        crossings += mix[i - 2] < 0.0f && mix[i] >= 0.0f;
    }
    // Floats divided by 2 are frames, and frames over the rate are seconds. In 0.2 s one crossing
    // more or less shifts the result by 5 Hz.
    return crossings / (static_cast<double>(mix.size() / 2) / kRate);
}

class OpenAlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = OpenAlBackend::OpenLoopback(kRate);
        // A fatal failure in SetUp keeps the test body from running with a null backend.
        ASSERT_NE(backend, nullptr) << "OpenAL Soft gave no loopback device";
        voice = backend->CreateVoice();
        ASSERT_NE(voice, kNoVoice);
    }

    std::vector<float> Render(double seconds) {
        // Rounded, because a product such as seconds times rate can land just under a whole number
        // and a plain cast would then drop a frame.
        return backend->Render(static_cast<int>(std::lround(seconds * kRate)));
    }

    // Seconds of mixing until the voice stops, in 10 ms chunks; the mix of that time goes to
    // `mix`. -1 if it still plays after 5 s.
    double PlayingTime(std::vector<float>* mix = nullptr) {
        // The voice is asked after each chunk, so the result is rounded up to a whole 10 ms. A
        // clip of 0.5 s gives 0.50, or 0.51 if the voice stops one chunk late, and the tolerance
        // of 0.011 in the tests allows for that.
        for (int chunk = 1; chunk <= 500; ++chunk) {
            const std::vector<float> part = backend->Render(kChunk);
            if (mix) {
                mix->insert(mix->end(), part.begin(), part.end());
            }
            if (!backend->IsPlaying(voice)) {
                return chunk * 0.01;
            }
        }
        return -1.0;
    }

    LogCapture log;
    std::unique_ptr<OpenAlBackend> backend;
    VoiceId voice = kNoVoice;
};

TEST_F(OpenAlBackendTest, PlayingSoundsTheClipAndStoppingSilencesIt) {
    EXPECT_EQ(Peak(Render(0.05)), 0.0f);
    backend->Play(voice, Tone(1.0), {});
    EXPECT_TRUE(backend->IsPlaying(voice));
    EXPECT_GT(Peak(Render(0.1)), 0.2f);

    backend->Stop(voice);
    EXPECT_FALSE(backend->IsPlaying(voice));
    Render(0.01); // the mixer may fade the cut over a few samples
    EXPECT_EQ(Peak(Render(0.1)), 0.0f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(OpenAlBackendTest, PitchScalesThePlayingTimeAndTheTone) {
    const auto clip = Tone(0.5);
    for (const float pitch : {1.0f, 2.0f, 0.5f}) {
        backend->Play(voice, clip, {1.0f, pitch, false});
        std::vector<float> mix;
        EXPECT_NEAR(PlayingTime(&mix), 0.5 / pitch, 0.011) << "pitch " << pitch;
        // Keeps the first 0.2 s, 17640 floats, so that silence after the end does not lower the
        // frequency. The shortest run, at pitch 2, lasts 0.25 s, so this cuts and does not pad.
        mix.resize(static_cast<std::size_t>(0.2 * kRate) * 2);
        EXPECT_NEAR(LeftFrequency(mix), kToneHz * pitch, kToneHz * pitch * 0.03)
            << "pitch " << pitch;
    }
}

TEST_F(OpenAlBackendTest, PlayRestartsFromTheBeginning) {
    const auto clip = Tone(0.5);
    backend->Play(voice, clip, {});
    Render(0.3);
    backend->Play(voice, clip, {});
    // Going on from where the first Play had got to would leave 0.2 s.
    EXPECT_NEAR(PlayingTime(), 0.5, 0.011);
}

TEST_F(OpenAlBackendTest, ALoopingVoicePlaysOnAndFinishesItsPassWhenTheLoopEnds) {
    backend->Play(voice, Tone(0.1), {1.0f, 1.0f, true});
    // Five and a half passes of the clip. With the 10 ms rendered below, the loop is switched off
    // about 0.06 s into a pass, leaving about 0.04 s to play.
    Render(0.55);
    EXPECT_TRUE(backend->IsPlaying(voice));
    EXPECT_GT(Peak(Render(0.01)), 0.2f);

    backend->Apply(voice, {1.0f, 1.0f, false});
    const double rest = PlayingTime();
    // Also rules out the -1 that stands for a voice still playing after 5 s.
    EXPECT_GT(rest, 0.0);
    EXPECT_LE(rest, 0.1);
}

TEST_F(OpenAlBackendTest, VolumeScalesTheMixAndTakesEffectWhilePlaying) {
    backend->Play(voice, Tone(2.0), {});
    // Measured rather than taken as 0.5, because how loud a mono clip comes out in a stereo mix is
    // up to the mixer. The steps below are compared with this value.
    const float full = Peak(Render(0.1));
    ASSERT_GT(full, 0.2f);
    for (const float volume : {0.5f, 0.25f, 0.0f}) {
        backend->Apply(voice, {volume, 1.0f, false});
        Render(0.05); // gain changes are ramped in over a few samples
        EXPECT_NEAR(Peak(Render(0.1)), full * volume, 0.01f) << "volume " << volume;
    }
}

TEST_F(OpenAlBackendTest, StereoClipsKeepTheirChannelsAndOthersAreRefused) {
    backend->Play(voice, Tone(0.5, 2), {});
    const std::vector<float> mix = Render(0.1);
    EXPECT_GT(Peak(mix, 0), 0.4f);
    EXPECT_EQ(Peak(mix, 1), 0.0f);
    EXPECT_TRUE(log.Lines().empty());

    // Refused for its channel count, and played twice to show that one clip is reported once.
    const auto surround = Tone(0.5, 3);
    backend->Play(voice, surround, {});
    backend->Play(voice, surround, {});
    EXPECT_FALSE(backend->IsPlaying(voice)) << "the refused clip replaced the stereo one";
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"An audio clip of 3 channels cannot be "
                                                    "played; only mono and stereo clips can"});
}

TEST_F(OpenAlBackendTest, VoicesSharingAClipPlayOnWhenOneIsDestroyed) {
    // Both voices play the same clip object, so giving one back must not take the samples from the
    // other.
    const VoiceId other = backend->CreateVoice();
    const auto clip = Tone(1.0);
    backend->Play(voice, clip, {});
    backend->Play(other, clip, {});
    backend->DestroyVoice(other);
    EXPECT_FALSE(backend->IsPlaying(other));
    EXPECT_TRUE(backend->IsPlaying(voice));
    EXPECT_GT(Peak(Render(0.1)), 0.2f);

    // Unknown and destroyed voices are ignored.
    for (const VoiceId unknown : {other, kNoVoice, 99}) {
        backend->Play(unknown, clip, {});
        backend->Apply(unknown, {});
        backend->Stop(unknown);
        EXPECT_FALSE(backend->IsPlaying(unknown)) << unknown;
    }
    EXPECT_TRUE(backend->IsPlaying(voice));
}

TEST_F(OpenAlBackendTest, ADeviceOutOfVoicesHandsOutNoneAndWarnsOnce) {
    std::vector<VoiceId> voices;
    // One voice is already taken by SetUp, and none is given back in the loop, so the device runs
    // out. The many failed requests after that must share one warning.
    for (int i = 0; i < 1000; ++i) {
        voices.push_back(backend->CreateVoice());
    }
    ASSERT_EQ(voices.back(), kNoVoice) << "the device has far fewer sources";
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"No sound voice left on the device; audio "
                                                    "sources beyond it stay silent"});
    // A voice given back can be handed out again.
    const auto last =
        std::find_if(voices.rbegin(), voices.rend(), [](VoiceId v) { return v != kNoVoice; });
    backend->DestroyVoice(*last);
    const VoiceId again = backend->CreateVoice();
    ASSERT_NE(again, kNoVoice);
    backend->Play(again, Tone(0.5), {});
    EXPECT_TRUE(backend->IsPlaying(again));
}

TEST(OpenAlSceneTest, ASceneSourcePlaysThroughTheDevice) {
    Scene scene;
    auto owned = OpenAlBackend::OpenLoopback(kRate);
    ASSERT_NE(owned, nullptr);
    // Taken before the pointer is moved away: the audio system owns the backend from then on, and
    // the test still needs it for rendering.
    OpenAlBackend& device = *owned;
    AudioSystem& audio = scene.System<AudioSystem>();
    audio.SetBackend(std::move(owned));
    audio.Clips().Add("tone", AudioClip(Tone(1.0)->Samples(), kRate));
    AudioSource& source = scene.CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetClip("tone");
    source.SetVolume(0.5f);

    source.Play();
    // A tick moves game time but renders nothing; the sound comes out of the Render call below.
    scene.Tick(0.1f);
    EXPECT_TRUE(source.IsPlaying());
    const float peak = Peak(device.Render(kChunk * 10));
    EXPECT_GT(peak, 0.05f);
    // A tone of half scale at volume 0.5 peaks at about 0.25 at most, so 0.3 leaves a little room.
    EXPECT_LT(peak, 0.3f) << "the source's volume reaches the device";

    source.Owner().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(CreateAudioBackendTest, HeadlessRunsAreSilentAndAMissingDeviceFallsBackOnce) {
    LogCapture log;
    const Time clock;
    const auto headless = CreateAudioBackend(true, clock);
    // The type is checked because a silent backend is the expected result in both cases; the log
    // tells them apart, as asking for silence is no reason to warn.
    EXPECT_NE(dynamic_cast<SilentAudioBackend*>(headless.get()), nullptr);
    EXPECT_TRUE(log.Lines().empty());

    const auto fallback = CreateAudioBackend(false, clock, "no such sound device");
    EXPECT_NE(dynamic_cast<SilentAudioBackend*>(fallback.get()), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text,
              "Sound device \"no such sound device\" could not be opened; playing without sound");
}

} // namespace
} // namespace engine
