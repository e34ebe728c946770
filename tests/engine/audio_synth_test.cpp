#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip_store.h"
#include "synth/dsp.h"
#include "synth/game_sounds.h"
#include "synth/instruments.h"
#include "synth/loop_mix.h"
#include "synth/score.h"

namespace sounds {
namespace {

// Synthesis takes a while; the tests share one set.
const std::vector<GameSound>& Sounds() {
    static const std::vector<GameSound> sounds = SynthesizeGameSounds();
    return sounds;
}

const GameSound& Sound(const std::string& name) {
    for (const GameSound& sound : Sounds()) {
        if (sound.name == name) {
            return sound;
        }
    }
    throw std::out_of_range("no game sound " + name);
}

// One channel of a clip.
std::vector<float> Channel(const engine::AudioClip& clip, int channel) {
    std::vector<float> samples;
    const auto step = static_cast<std::size_t>(clip.Channels());
    for (std::size_t i = static_cast<std::size_t>(channel); i < clip.Samples().size(); i += step) {
        samples.push_back(clip.Samples()[i]);
    }
    return samples;
}

float Peak(const std::vector<float>& samples, std::size_t from = 0) {
    float peak = 0.0f;
    for (std::size_t i = from; i < samples.size(); ++i) {
        peak = std::max(peak, std::abs(samples[i]));
    }
    return peak;
}

double Rms(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

// The one-shot hits, each impact variant under its own name.
std::vector<std::string> Hits() {
    std::vector<std::string> hits = {kKick, kThrowIn, kWedgeKnock, kFigureCatch, kGoalNet};
    for (const char* impact : {kSideWall, kEndWall, kFigureTap}) {
        for (int variant = 1; variant <= 3; ++variant) {
            hits.push_back(impact + std::to_string(variant));
        }
    }
    return hits;
}

std::size_t FramesIn(const engine::AudioClip& clip, double seconds) {
    return static_cast<std::size_t>(seconds * clip.SampleRate());
}

TEST(GameSoundsTest, EveryClipIsStoredUnderItsNameWithTheSameSamplesEachTime) {
    engine::AudioClipStore store;
    RegisterGameSounds(store);
    std::vector<std::string> names = Hits();
    names.insert(names.end(), {kBallRolling, kMusicStartLevel, kMusicEgypt, kMusicArtsy});
    for (const std::string& name : names) {
        const auto stored = store.Find(name);
        ASSERT_NE(stored, nullptr) << name;
        EXPECT_FALSE(stored->IsMade()) << name << " is made before anything reads it";
        // A second synthesis gives the very same samples: nothing random, nothing clocked.
        EXPECT_TRUE(stored->Samples() == Sound(name).clip.Samples()) << name;
    }
    EXPECT_EQ(Sounds().size(), names.size());
}

TEST(GameSoundsTest, ClipsHaveTheirLengthsAndFormats) {
    struct Case {
        const char* name;
        double minSeconds;
        double maxSeconds;
        int channels;
        bool loops;
    };
    for (const Case& c : std::vector<Case>{{kKick, 0.2, 0.4, 1, false},
                                           {kBallRolling, 1.0, 4.0, 1, true},
                                           {kThrowIn, 0.6, 1.5, 1, false},
                                           {kWedgeKnock, 0.2, 0.5, 1, false},
                                           {"sideWall2", 0.1, 0.4, 1, false},
                                           {"endWall3", 0.1, 0.4, 1, false},
                                           {"figureTap1", 0.1, 0.3, 1, false},
                                           {kFigureCatch, 0.1, 0.3, 1, false},
                                           {kGoalNet, 0.3, 1.0, 1, false},
                                           {kMusicStartLevel, 15.0, 30.0, 2, true},
                                           {kMusicEgypt, 15.0, 30.0, 2, true},
                                           {kMusicArtsy, 15.0, 30.0, 2, true}}) {
        const GameSound& sound = Sound(c.name);
        EXPECT_GE(sound.clip.Length(), c.minSeconds) << c.name;
        EXPECT_LE(sound.clip.Length(), c.maxSeconds) << c.name;
        EXPECT_EQ(sound.clip.Channels(), c.channels) << c.name;
        EXPECT_EQ(sound.loops, c.loops) << c.name;
    }
}

TEST(GameSoundsTest, LevelsStayBelowFullScaleWithoutOffset) {
    for (const GameSound& sound : Sounds()) {
        for (int c = 0; c < sound.clip.Channels(); ++c) {
            const std::vector<float> samples = Channel(sound.clip, c);
            double sum = 0.0;
            for (const float s : samples) {
                ASSERT_TRUE(std::isfinite(s)) << sound.name;
                sum += s;
            }
            EXPECT_LT(Peak(samples), 0.95f) << sound.name << " channel " << c;
            EXPECT_GT(Peak(samples), 0.3f) << sound.name << " channel " << c;
            EXPECT_LT(std::abs(sum / static_cast<double>(samples.size())), 1e-3)
                << sound.name << " channel " << c;
        }
    }
}

TEST(GameSoundsTest, HitsStartAtOnceAndDieAwayBeforeTheClipEnds) {
    for (const std::string& name : Hits()) {
        const engine::AudioClip& clip = Sound(name).clip;
        const std::vector<float> samples = Channel(clip, 0);
        const float peak = Peak(samples);
        EXPECT_LT(std::abs(samples.front()), 0.05f * peak) << name << " starts with a click";
        // A hit that answers late feels wrong: it must be loud within 5 ms.
        const std::vector<float> onset(samples.begin(), samples.begin() + FramesIn(clip, 0.005));
        EXPECT_GT(Peak(onset), 0.3f * peak) << name;
        // Cut off while still sounding, the end would click; it has faded by itself.
        const std::size_t tail = samples.size() - FramesIn(clip, 0.05);
        EXPECT_LT(Rms(samples, tail, samples.size()), 0.01 * peak) << name;
    }
}

TEST(GameSoundsTest, LoopsJoinWithoutAStep) {
    for (const GameSound& sound : Sounds()) {
        if (!sound.loops) {
            continue;
        }
        for (int c = 0; c < sound.clip.Channels(); ++c) {
            const std::vector<float> samples = Channel(sound.clip, c);
            float largest = 0.0f;
            for (std::size_t i = 1; i < samples.size(); ++i) {
                largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
            }
            EXPECT_LE(std::abs(samples.front() - samples.back()), largest)
                << sound.name << " channel " << c;
        }
    }
}

// Where a loop is cut must not matter: made from a copy shifted by half its length, it comes
// out as the same sound, rotated. Notes and tails that fail to carry over the end break this.
TEST(LoopMixTest, ALoopComesOutTheSameWhereverItIsCut) {
    const Pluck pluck(1.5, 6.0, 0.2);
    const Tone tone({.harmonics = {1.0f, 0.3f}, .envelope = {.attack = 0.05, .release = 0.3}});
    const auto tune = [&](double shift) {
        const auto at = [&](const char* text, double beat) {
            const double moved = std::fmod(beat + shift, 4.0);
            return Melody(text, moved);
        };
        const Part parts[] = {
            {pluck, Join(at("c4:.5 e4 g4", 0.0), at("a4:1", 3.5)), 0.5f, -0.5f, 0.8f},
            {tone, at("e3:2", 2.5), 0.4f, 0.3f, 0.8f},
        };
        return MixLoop({.beats = 4.0, .bpm = 120.0, .roomSize = 0.9f}, parts);
    };
    const engine::AudioClip whole = tune(0.0);
    const engine::AudioClip shifted = tune(2.0);
    const std::vector<float>& a = whole.Samples();
    const std::vector<float>& b = shifted.Samples();
    ASSERT_EQ(a.size(), b.size());
    const std::size_t half = a.size() / 2; // two beats of stereo frames
    float worst = 0.0f;
    for (std::size_t i = 0; i < a.size(); ++i) {
        worst = std::max(worst, std::abs(a[i] - b[(i + half) % b.size()]));
    }
    EXPECT_LT(worst, 1e-3f);
}

TEST(LoopMixTest, FilteringALoopIgnoresWhereItIsCut) {
    Noise noise(5);
    std::vector<float> loop(Frames(0.5));
    for (float& sample : loop) {
        sample = noise.Next();
    }
    std::vector<float> rotated(loop.begin() + loop.size() / 3, loop.end());
    rotated.insert(rotated.end(), loop.begin(), loop.begin() + loop.size() / 3);
    Biquad first = Biquad::LowPass(200.0, 4.0);
    Biquad second = Biquad::LowPass(200.0, 4.0);
    FilterLoop(loop, first, 0.5);
    FilterLoop(rotated, second, 0.5);
    float worst = 0.0f;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        worst = std::max(worst, std::abs(loop[(i + loop.size() / 3) % loop.size()] - rotated[i]));
    }
    EXPECT_LT(worst, 1e-4f);
}

// Each pitch class's share (0 = C) of a clip's energy at the keys G3 to B6, measured on
// every other block of 8192 frames with a Hann window.
std::array<double, 12> PitchClasses(const engine::AudioClip& clip) {
    std::vector<float> mono;
    for (std::size_t i = 0; i < clip.FrameCount(); ++i) {
        mono.push_back(clip.Samples()[2 * i] + clip.Samples()[2 * i + 1]);
    }
    constexpr std::size_t kBlock = 8192;
    std::vector<float> window(kBlock);
    for (std::size_t i = 0; i < kBlock; ++i) {
        window[i] = static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / kBlock));
    }
    std::array<double, 12> energy{};
    double total = 0.0;
    for (int key = 55; key <= 95; ++key) {
        const double hz = 440.0 * std::exp2((key - 69) / 12.0);
        const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * hz / clip.SampleRate());
        for (std::size_t start = 0; start + kBlock <= mono.size(); start += 2 * kBlock) {
            double s1 = 0.0;
            double s2 = 0.0;
            for (std::size_t i = 0; i < kBlock; ++i) {
                const double s0 = window[i] * mono[start + i] + coefficient * s1 - s2;
                s2 = s1;
                s1 = s0;
            }
            const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
            energy[static_cast<std::size_t>(key % 12)] += power;
            total += power;
        }
    }
    for (double& share : energy) {
        share /= total;
    }
    return energy;
}

TEST(GameSoundsTest, EachTuneKeepsToItsOwnScale) {
    struct Tune {
        const char* name;
        std::vector<int> scale; // pitch classes, 0 = C
    };
    const std::vector<Tune> tunes = {
        {kMusicStartLevel, {7, 9, 11, 0, 2, 4, 6}}, // G major
        {kMusicEgypt, {2, 3, 6, 7, 9, 10, 0}},      // D, flat second, sharp third
        {kMusicArtsy, {5, 7, 9, 10, 0, 2, 4, 11}},  // F major, with the B of E minor
    };
    std::vector<std::array<double, 12>> shares;
    for (const Tune& tune : tunes) {
        shares.push_back(PitchClasses(Sound(tune.name).clip));
        double inScale = 0.0;
        for (const int pc : tune.scale) {
            inScale += shares.back()[static_cast<std::size_t>(pc)];
        }
        // Harmonics put a little energy beside the scale; a mistuned tune would put most.
        EXPECT_GT(inScale, 0.8) << tune.name;
    }
    // Any two tunes differ in a note: one that is plain in one is next to absent in the other.
    for (std::size_t a = 0; a < tunes.size(); ++a) {
        for (std::size_t b = a + 1; b < tunes.size(); ++b) {
            bool differ = false;
            for (std::size_t pc = 0; pc < 12; ++pc) {
                const double more = std::max(shares[a][pc], shares[b][pc]);
                const double less = std::min(shares[a][pc], shares[b][pc]);
                differ = differ || (more > 0.05 && less < 0.01);
            }
            EXPECT_TRUE(differ) << tunes[a].name << " and " << tunes[b].name;
        }
    }
}

// Both channels of a clip added.
std::vector<float> Mono(const engine::AudioClip& clip) {
    std::vector<float> mono(clip.FrameCount(), 0.0f);
    for (std::size_t i = 0; i < clip.Samples().size(); ++i) {
        mono[i / static_cast<std::size_t>(clip.Channels())] += clip.Samples()[i];
    }
    return mono;
}

// In-place radix-2 FFT; the length must be a power of two.
void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(a[i], a[j]);
        }
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const std::complex<double> turn = std::polar(1.0, -2.0 * std::numbers::pi / length);
        for (std::size_t start = 0; start < n; start += length) {
            std::complex<double> w = 1.0;
            for (std::size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> even = a[start + k];
                const std::complex<double> odd = a[start + k + length / 2] * w;
                a[start + k] = even + odd;
                a[start + k + length / 2] = even - odd;
                w *= turn;
            }
        }
    }
}

// The energy at and above `hz` as a share of all, in dB, from Hann-windowed blocks of 4096
// frames that overlap by half.
double DbAbove(const std::vector<float>& samples, double hz) {
    constexpr std::size_t kBlock = 4096;
    std::vector<float> padded = samples;
    padded.resize(std::max(padded.size(), kBlock), 0.0f);
    double above = 0.0;
    double total = 0.0;
    std::vector<std::complex<double>> bins(kBlock);
    for (std::size_t start = 0; start + kBlock <= padded.size(); start += kBlock / 2) {
        for (std::size_t i = 0; i < kBlock; ++i) {
            const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / kBlock);
            bins[i] = window * padded[start + i];
        }
        Fft(bins);
        for (std::size_t k = 1; k < kBlock / 2; ++k) {
            const double power = std::norm(bins[k]);
            total += power;
            if (static_cast<double>(k) * kSampleRate / kBlock >= hz) {
                above += power;
            }
        }
    }
    return 10.0 * std::log10(std::max(above, 1e-30) / total);
}

// Past the ceiling, with room for the window's spread.
constexpr double kAboveThePartials = kHighestPartialHz + 500.0;

TEST(BandLimitTest, AWavetableHoldsItsHarmonics) {
    const Wavetable wave({1.0f, 0.5f});
    EXPECT_NEAR(wave(TurnsToPhase(0.125)), std::sin(std::numbers::pi / 4) + 0.5, 1e-3);
    EXPECT_NEAR(wave(TurnsToPhase(0.25)), 1.0, 1e-3);
    EXPECT_NEAR(wave(TurnsToPhase(0.75)), -1.0, 1e-3);
}

// Notes high enough that a plain oscillator's partials would pass half the sample rate and
// fold back: the instruments leave them out, so above the ceiling there is next to nothing.
TEST(BandLimitTest, HighNotesMakeNothingAboveTheHighestPartial) {
    const Fm glockenspiel(
        {.ratio = 3.5, .index = 1.4, .envelope = {.attack = 0.002, .decay = 0.4, .sustain = 0.0f}});
    const Fm lead(
        {.ratio = 1.0, .index = 2.2, .indexFloor = 0.6, .indexDecay = 0.12, .envelope = {}});
    // Its sixth harmonic lies below the ceiling at rest but swings past it in the vibrato.
    const Tone bright({.harmonics = std::vector<float>(12, 0.5f),
                       .detuneCents = 12.0,
                       .vibratoCents = 100.0,
                       .vibratoDelay = 0.05,
                       .envelope = {.attack = 0.01}});
    const Modal struck({{1.0, 1.0f, 0.2}, {5.2, 0.5f, 0.1}, {8.3, 0.5f, 0.1}});
    struct Case {
        const char* name;
        const Instrument& instrument;
        int key;
    };
    for (const Case& c : std::vector<Case>{{"glockenspiel", glockenspiel, 100},
                                           {"lead", lead, 105},
                                           {"tone", bright, 100},
                                           {"modal", struck, 96}}) {
        std::vector<float> note(Frames(0.5 + c.instrument.Tail()), 0.0f);
        note.resize(c.instrument.Render(note, KeyFrequency(c.key), 0.5, 1));
        ASSERT_GT(Peak(note), 0.1f) << c.name;
        EXPECT_LT(DbAbove(note, kAboveThePartials), -90.0) << c.name;
    }
}

// Noise is not an oscillator and cannot fold back, but its band ends where it is told to: a
// shaker's hiss of 6 to 12 kHz leaves the top of the band to the partials' tails.
TEST(BandLimitTest, NoiseStopsAtTheTopOfItsBand) {
    const Drum shaker({.toneLevel = 0.0f,
                       .noiseLowHz = 6000.0,
                       .noiseHighHz = 12000.0,
                       .noiseDecay = 0.02,
                       .noiseLevel = 1.0f});
    std::vector<float> hit(Frames(shaker.Tail()), 0.0f);
    shaker.Render(hit, 0.0, 0.0, 1);
    ASSERT_GT(Peak(hit), 0.01f);
    EXPECT_LT(DbAbove(hit, kAboveThePartials), -55.0);
}

// The tunes as the game plays them: what lies above the instruments' partials (the tails of
// band-limited noise) stays 55 dB below the music.
TEST(GameSoundsTest, TunesLeaveTheTopOfTheBandNearlyEmpty) {
    for (const char* name : {kMusicStartLevel, kMusicEgypt, kMusicArtsy}) {
        EXPECT_LT(DbAbove(Mono(Sound(name).clip), kAboveThePartials), -55.0) << name;
    }
}

// The music does not jump in loudness between levels, and hits sit as loud as the music.
TEST(GameSoundsTest, TunesAndHitsShareOneLoudness) {
    std::vector<double> levels;
    for (const char* name : {kMusicStartLevel, kMusicEgypt, kMusicArtsy, kBallRolling}) {
        const std::vector<float>& samples = Sound(name).clip.Samples();
        levels.push_back(20.0 * std::log10(Rms(samples, 0, samples.size())));
    }
    for (const std::string& name : Hits()) {
        const engine::AudioClip& clip = Sound(name).clip;
        const std::vector<float> samples = Channel(clip, 0);
        const std::size_t hit = std::min(samples.size(), FramesIn(clip, 0.4));
        levels.push_back(20.0 * std::log10(Rms(samples, 0, hit)));
    }
    const auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
    EXPECT_LT(*loudest - *quietest, 1.0);
    EXPECT_NEAR(*quietest, 20.0 * std::log10(kLoudness), 1.0);
}

// A phone's speaker gives little below 400 Hz: every clip keeps enough of itself above
// that to be heard on one, at most 6 dB lost through a fourth-order 400 Hz high-pass.
TEST(GameSoundsTest, EveryClipCarriesOnAPhoneSpeaker) {
    for (const GameSound& sound : Sounds()) {
        Biquad lower = Biquad::HighPass(400.0, 0.5412);
        Biquad upper = Biquad::HighPass(400.0, 1.3066);
        double all = 0.0;
        double high = 0.0;
        for (const float s : Mono(sound.clip)) {
            const float h = upper(lower(s));
            all += static_cast<double>(s) * s;
            high += static_cast<double>(h) * h;
        }
        EXPECT_LE(10.0 * std::log10(all / high), 6.0) << sound.name;
    }
}

TEST(ScoreTest, NotesFollowOneAnotherWithTheirKeysAndLengths) {
    const std::vector<Note> notes = Melody("c4:.5 e4 r:1 bb3+c#5:2 a4", 1.0);
    struct Expected {
        double beat;
        double beats;
        int key;
    };
    const std::vector<Expected> expected = {
        {1.0, 0.5, 60}, {1.5, 0.5, 64}, {3.0, 2.0, 58}, {3.0, 2.0, 73}, {5.0, 2.0, 69}};
    ASSERT_EQ(notes.size(), expected.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_DOUBLE_EQ(notes[i].beat, expected[i].beat) << i;
        EXPECT_DOUBLE_EQ(notes[i].beats, expected[i].beats) << i;
        EXPECT_EQ(notes[i].key, expected[i].key) << i;
    }
    EXPECT_GT(notes[0].velocity, notes[1].velocity) << "on the beat is played harder";
    EXPECT_DOUBLE_EQ(KeyFrequency(69), 440.0);
    EXPECT_NEAR(KeyFrequency(60), 261.626, 1e-3);
}

TEST(ScoreTest, ChordRhythmsPickChordNotesBarByBar) {
    const std::vector<Note> notes = Comp("1:2 2':1 *:1", {"g2 d3", "c3 g3"});
    std::vector<int> keys;
    std::vector<double> beats;
    for (const Note& note : notes) {
        keys.push_back(note.key);
        beats.push_back(note.beat);
    }
    EXPECT_EQ(keys, (std::vector<int>{43, 62, 43, 50, 48, 67, 48, 55}));
    EXPECT_EQ(beats, (std::vector<double>{0, 2, 3, 3, 4, 6, 7, 7}));
}

TEST(ScoreTest, UnreadableTokensAreNamed) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{
             {"c4 h4", "note token \"h4\": expected a note name a to g, an optional # or b and "
                       "an octave"},
             {"c4:0", "note token \"c4:0\": expected a positive length in beats after the colon"},
             {"e#", "note token \"e#\": expected an octave number after the note name"}}) {
        try {
            Melody(c.text);
            ADD_FAILURE() << c.text << " was read";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    EXPECT_THROW(Comp("1:1 3:1", {"c3 g3"}, 2.0), std::invalid_argument) << "no third note";
    EXPECT_THROW(Comp("1:1", {"c3 g3"}, 2.0), std::invalid_argument) << "half a bar";
}

} // namespace
} // namespace sounds
