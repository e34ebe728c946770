/*
 * Steps a scene in fixed frames and checks when its audio sources play, end and fall silent. Most
 * tests set up the fixture's source, call Play, tick the scene and ask IsPlaying, so they measure
 * game time and need no sound device. The later ones hand the audio system a recording backend and
 * read back the voices, clips and settings that the sources passed to it. Warnings are read from
 * the captured log.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "reflected_fields.h"

namespace engine {
namespace {

using fixtures::SetReflectedField;

// An eighth of a second is exact in binary, so sums of frames carry no rounding error and times
// can be compared exactly. Eight frames make one second.
constexpr float kFrame = 0.125f;

// Silent mono at 8000 Hz, so 0.5 s is 4000 samples. Only the length matters to these tests.
AudioClip Seconds(double seconds) {
    return AudioClip(std::vector<float>(static_cast<std::size_t>(seconds * 8000), 0.0f), 8000);
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest()
        : source(scene.CreateObject("AudioSourceThrowIn").AddComponent<AudioSource>()) {
        // Deferred, as the game's sounds are: every rule holds before and after it is made.
        scene.System<AudioSystem>().Clips().Add("throwIn", AudioClip([] { return Seconds(1.0); }));
        source.SetClip("throwIn");
    }

    void Run(double seconds) {
        // The small margin keeps a rounding error from adding a frame. Run(0.25) ticks at t = 0
        // and t = 0.125, then ends; a time that is no multiple of the frame is rounded up to the
        // next one.
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame) {
            scene.Tick(kFrame);
        }
    }

    // Seconds of game time from Play until the source stops; -1 if it still plays after 20 s.
    double PlayingTime() {
        source.Play();
        // 160 frames of 0.125 s are the 20 s limit. The source is asked after each tick, so the
        // result is a whole number of frames.
        for (int frame = 1; frame <= 160; ++frame) {
            scene.Tick(kFrame);
            if (!source.IsPlaying()) {
                return frame * kFrame;
            }
        }
        return -1.0;
    }

    // Members are built in this order: the log capture is there before the scene exists and
    // outlives it, and the scene must exist before the constructor binds the source to a component
    // inside it.
    LogCapture log;
    Scene scene;
    AudioSource& source;
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthOverItsPitchOrForeverWhenLooping) {
    struct Case {
        float pitch;
        bool loop;
        double seconds;
    };
    // A 1 s clip at pitch 2 lasts 1.0 / 2 = 0.5 s, which is four frames. The looping row expects
    // -1, the answer for a source that outlasts the limit.
    for (const Case& c : std::vector<Case>{
             {1.0f, false, 1.0}, {2.0f, false, 0.5}, {0.5f, false, 2.0}, {1.0f, true, -1.0}}) {
        source.SetPitch(c.pitch);
        source.SetLoop(c.loop);
        EXPECT_DOUBLE_EQ(PlayingTime(), c.seconds) << "pitch " << c.pitch << " loop " << c.loop;
        source.Stop();
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginningAndStopEndsAtOnce) {
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    Run(0.75);
    source.Play();
    Run(0.875);
    EXPECT_TRUE(source.IsPlaying()) << "1.625 s after the first Play, 0.875 s after the second";
    Run(0.125);
    EXPECT_FALSE(source.IsPlaying());

    source.Play();
    Run(0.25);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    Run(0.25);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PitchAndLoopChangesCountFromWhenTheyAreMade) {
    source.Play();
    Run(0.5);
    source.SetPitch(2.0f); // the second half of the clip now takes 0.25 s
    Run(0.125);
    EXPECT_TRUE(source.IsPlaying());
    Run(0.125);
    EXPECT_FALSE(source.IsPlaying());

    source.SetPitch(1.0f);
    source.SetLoop(true);
    source.Play();
    // Two whole passes and 0.25 s of a third, so 0.75 s of that pass is left: the source still
    // plays after 0.625 s more and ends with the next frame.
    Run(2.25);
    source.SetLoop(false); // finishes the pass it is in
    Run(0.625);
    EXPECT_TRUE(source.IsPlaying());
    Run(0.125);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, SilentPlayMakesAClipOnlyWhenItsLengthDecides) {
    // Looking the clip up does not make it, so the test can hold it and watch for the moment it is
    // made.
    const auto clip = scene.System<AudioSystem>().Clips().Find("throwIn");
    source.SetLoop(true);
    source.Play();
    Run(1.5);
    source.SetPitch(2.0f);
    source.SetVolume(0.5f);
    Run(0.5);
    EXPECT_TRUE(source.IsPlaying());
    // Two seconds of looping have outlasted the 1 s clip, yet nothing needed its length, because a
    // loop has no end to work out.
    EXPECT_FALSE(clip->IsMade());
    source.Stop();
    source.SetLoop(false);
    source.Play();
    Run(0.25);
    EXPECT_FALSE(clip->IsMade());
    EXPECT_TRUE(source.IsPlaying()); // asks how long the clip is
    EXPECT_TRUE(clip->IsMade());
}

TEST_F(AudioSourceTest, FieldsWrittenByTheSceneLoaderTakeEffectFromTheNextFrame) {
    source.Play();
    Run(0.5);
    // Writes the field by its name instead of calling SetPitch, so the source has to notice the
    // change by itself.
    ASSERT_TRUE(SetReflectedField(source, "pitch", 2.0f));
    Run(0.125); // a frame at the old pitch, then the new one
    // After 0.625 s at pitch 1, 0.375 s of the clip is left, which takes 0.1875 s at pitch 2. One
    // frame is too short for that and the second one ends it.
    Run(0.125);
    EXPECT_TRUE(source.IsPlaying());
    Run(0.125);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnStartPlaysFromTheFirstFrame) {
    AudioSource& music = scene.CreateObject("Music").AddComponent<AudioSource>();
    music.SetClip("throwIn");
    ASSERT_TRUE(SetReflectedField(music, "playOnStart", true));
    EXPECT_FALSE(music.IsPlaying());
    Run(0.125); // starts at 0.125 s of game time
    EXPECT_TRUE(music.IsPlaying());
    // Game time is now 1.0 s, but the music began at 0.125 s and so ends at 1.125 s.
    Run(0.875);
    EXPECT_TRUE(music.IsPlaying());
    Run(0.125);
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(AudioSourceTest, MissingClipPlaysNothingAndWarnsOncePerName) {
    source.SetClip("rolling");
    source.Play();
    // The second Play with the same missing name must add no line to the log.
    source.Play();
    source.SetClip("");
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"AudioSourceThrowIn has no audio clip \"rolling\"",
                                        "AudioSourceThrowIn has no audio clip"}));
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);

    // Clips are looked up at each Play, so one added later plays.
    scene.System<AudioSystem>().Clips().Add("rolling", Seconds(0.5));
    source.SetClip("rolling");
    EXPECT_DOUBLE_EQ(PlayingTime(), 0.5);
}

TEST_F(AudioSourceTest, DisablingStopsTheSourceAndADisabledSourceDoesNotPlay) {
    Run(0.125);
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    // Two refused calls leave a single warning.
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(log.Texts(), std::vector<std::string>{
                               "AudioSourceThrowIn cannot play while inactive or disabled"});

    source.SetEnabled(true);
    source.Play();
    // Switching off the owning object must stop the sound just as disabling the component does.
    source.Owner().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

// Records what reaches it, to check what the sources hand a real device.
struct RecordingBackend : AudioBackend {
    struct Played {
        VoiceId voice;
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
    };
    VoiceId CreateVoice() override { return next++; }
    void DestroyVoice(VoiceId voice) override { destroyed.push_back(voice); }
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip,
              const VoiceSettings& settings) override {
        played.push_back({voice, std::move(clip), settings});
    }
    void Stop(VoiceId) override {}
    void Apply(VoiceId, const VoiceSettings& settings) override { applied.push_back(settings); }
    // Answers false whatever was played, so tests that use this backend check the recorded lists.
    bool IsPlaying(VoiceId) const override { return false; }

    // Ids count up from 100, so a test can tell the first voice by its number.
    VoiceId next = 100;
    std::vector<Played> played;
    std::vector<VoiceSettings> applied;
    std::vector<VoiceId> destroyed;
};

TEST_F(AudioSourceTest, SourcesMoveToANewBackendWithTheirSettingsClamped) {
    source.SetLoop(true);
    auto owned = std::make_unique<RecordingBackend>();
    // Taken before the pointer is moved away: the audio system then owns the backend, and this
    // reference is the test's only way to it.
    RecordingBackend& device = *owned;
    scene.System<AudioSystem>().SetBackend(std::move(owned));
    EXPECT_TRUE(device.played.empty()) << "a loop that did not play stays silent";

    source.SetVolume(1.5f);
    source.SetPitch(-1.0f);
    source.Play();
    ASSERT_EQ(device.played.size(), 1u);
    EXPECT_EQ(device.played[0].voice, 100);
    EXPECT_EQ(device.played[0].clip, scene.System<AudioSystem>().Clips().Find("throwIn"));
    // Volume 1.5 comes down to 1 and pitch -1 goes up to 0.01. A pitch above zero keeps length
    // divided by pitch finite and positive.
    EXPECT_FLOAT_EQ(device.played[0].settings.volume, 1.0f);
    EXPECT_FLOAT_EQ(device.played[0].settings.pitch, 0.01f);
    EXPECT_TRUE(device.played[0].settings.loop);

    scene.Remove(source.Owner());
    // The voice has to be given back by the end of the frame that follows the removal.
    scene.Tick(kFrame);
    EXPECT_EQ(device.destroyed, std::vector<VoiceId>{100});
}

// The page opens its sound device only at the player's first tap, while the music plays.
TEST_F(AudioSourceTest, ALoopThatPlaysGoesOnOnANewBackendAndOtherSoundsStop) {
    auto& music = scene.CreateObject("Music").AddComponent<AudioSource>();
    scene.System<AudioSystem>().Clips().Add("tune", Seconds(2.0));
    music.SetClip("tune");
    music.SetLoop(true);
    music.SetVolume(0.5f);
    music.Play();
    source.Play();
    // Half a second is less than either clip lasts, so both sources are still sounding when the
    // backend changes. Otherwise the single recorded Play would not show that the one-shot was
    // dropped.
    Run(0.5);
    ASSERT_TRUE(music.IsPlaying());
    ASSERT_TRUE(source.IsPlaying());

    auto owned = std::make_unique<RecordingBackend>();
    RecordingBackend& device = *owned;
    scene.System<AudioSystem>().SetBackend(std::move(owned));
    ASSERT_EQ(device.played.size(), 1u);
    EXPECT_EQ(device.played[0].clip, scene.System<AudioSystem>().Clips().Find("tune"));
    EXPECT_TRUE(device.played[0].settings.loop);
    EXPECT_FLOAT_EQ(device.played[0].settings.volume, 0.5f);
}

TEST_F(AudioSourceTest, APauseSilencesEverySourceButThoseThatPlayWhilePaused) {
    auto& music = scene.CreateObject("Music").AddComponent<AudioSource>();
    scene.Tick(kFrame);
    auto owned = std::make_unique<RecordingBackend>();
    RecordingBackend& device = *owned;
    scene.System<AudioSystem>().SetBackend(std::move(owned));
    source.SetVolume(0.8f);
    music.SetVolume(0.5f);
    ASSERT_TRUE(fixtures::SetReflectedField(music, "playsWhilePaused", true));
    // Runs one frame and returns the two volumes it applied. Clearing first drops the settings of
    // earlier frames, and at() throws if fewer than two arrive. The fixture's source is expected
    // first and the music second. Neither has been played: settings reach the backend all the
    // same.
    const auto volumes = [&] {
        device.applied.clear();
        scene.Tick(kFrame);
        return std::vector<float>{device.applied.at(0).volume, device.applied.at(1).volume};
    };
    EXPECT_EQ(volumes(), (std::vector<float>{0.8f, 0.5f}));
    scene.SetPaused(true);
    EXPECT_EQ(volumes(), (std::vector<float>{0.0f, 0.5f})) << "the music plays on";
    // The source returns to 0.8 without another SetVolume, so a pause must leave the volume that
    // was set untouched.
    scene.SetPaused(false);
    EXPECT_EQ(volumes(), (std::vector<float>{0.8f, 0.5f}));
}

} // namespace
} // namespace engine
