#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sounds {

// Every game sound is made at this rate, frames per second.
constexpr int kSampleRate = 44100;

// Oscillators make no partial at or above this, Hz: well below half the sample rate, so
// nothing folds back from the top of the band.
constexpr double kHighestPartialHz = 16000.0;

std::size_t Frames(double seconds);

// White noise in -1..1 from a fixed seed, so every run makes the same sound.
class Noise {
public:
    explicit Noise(std::uint32_t seed);
    float Next();

private:
    std::uint32_t state_;
};

// A phase in fixed point, 2^32 to a turn: it wraps by itself and never drifts.
using Phase = std::uint32_t;

// How far a tone of `hz` (below half the sample rate) turns in one sample.
inline Phase PhaseStep(double hz) {
    return static_cast<Phase>(static_cast<std::int64_t>(hz / kSampleRate * 4294967296.0));
}

// The phase `turns` (of any sign) into the period.
inline Phase TurnsToPhase(double turns) {
    return static_cast<Phase>(static_cast<std::int64_t>(turns * 4294967296.0));
}

namespace detail {

constexpr int kTableBits = 12;
constexpr std::size_t kTableSize = std::size_t{1} << kTableBits;
// One period plus a guard entry, so reading between the last two needs no wrap.
using Table = std::array<float, kTableSize + 1>;
Table MakeSineTable();
inline const Table kSineTable = MakeSineTable();

inline float ReadPeriodic(const float* table, Phase phase) {
    constexpr int kFractionBits = 32 - kTableBits;
    const Phase index = phase >> kFractionBits;
    const float fraction = static_cast<float>(phase & ((Phase{1} << kFractionBits) - 1)) *
                           (1.0f / static_cast<float>(Phase{1} << kFractionBits));
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

} // namespace detail

// The sine at a phase, read from a table: cheap enough for every sample of a long track.
inline float Sine(Phase phase) {
    return detail::ReadPeriodic(detail::kSineTable.data(), phase);
}

// One period of a sum of harmonics (amplitudes of harmonic 1, 2, ...), read like Sine.
class Wavetable {
public:
    explicit Wavetable(const std::vector<float>& harmonics);
    float operator()(Phase phase) const { return detail::ReadPeriodic(table_.data(), phase); }

private:
    std::vector<float> table_;
};

// A second-order filter on the game's sample rate (the common "cookbook" forms).
class Biquad {
public:
    static Biquad LowPass(double hz, double q = 0.7071);
    static Biquad HighPass(double hz, double q = 0.7071);
    static Biquad BandPass(double hz, double q);

    float operator()(float x) {
        // Transposed direct form II.
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return static_cast<float>(y);
    }

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0_, b1_, b2_, a1_, a2_;
    double z1_ = 0.0, z2_ = 0.0;
};

// An eighth-order Butterworth low-pass, four Biquads: noise through it keeps next to nothing
// far above the cut-off, where a single Biquad lets it run on toward the top of the band.
class SteepLowPass {
public:
    explicit SteepLowPass(double hz)
        : stages_{Biquad::LowPass(hz, 0.5098), Biquad::LowPass(hz, 0.6013),
                  Biquad::LowPass(hz, 0.9000), Biquad::LowPass(hz, 2.5629)} {}
    float operator()(float x) {
        for (Biquad& stage : stages_) {
            x = stage(x);
        }
        return x;
    }

private:
    std::array<Biquad, 4> stages_;
};

// The factor per sample that lets a level fall to 1/e in `seconds`.
float DecayPerSample(double seconds);

// Runs a stateful filter over a loop as if the loop had been playing before: a warm-up of
// `warmUpSeconds` through the loop's end (wrapping when the loop is shorter) fills the
// filter's memory, so the start follows on from the end.
template <class Filter>
void FilterLoop(std::vector<float>& loop, Filter& filter, double warmUpSeconds) {
    const std::size_t size = loop.size();
    if (size == 0) {
        return;
    }
    const std::size_t warmUp = Frames(warmUpSeconds);
    for (std::size_t k = 0, i = (size - warmUp % size) % size; k < warmUp; ++k) {
        filter(loop[i]);
        i = i + 1 == size ? 0 : i + 1;
    }
    for (float& sample : loop) {
        sample = filter(sample);
    }
}

// Removes what a sound's start adds to its mean without touching its start: a gentle
// high-pass below hearing.
void BlockDc(std::vector<float>& samples);
// Subtracts each channel's mean; a constant shift keeps a loop seamless.
void SubtractMean(std::vector<float>& interleaved, int channels);
// Scales so the largest magnitude is `peak`; silence stays silent.
void Normalize(std::vector<float>& samples, float peak);

// How loud every game sound is made, as an RMS level: a loop's over its whole length, a
// hit's over its first kHitLoudnessSeconds (the whole hit when shorter), so that the music
// does not jump between levels and a hit sits as loud as the music.
constexpr float kLoudness = 0.11f;
constexpr double kHitLoudnessSeconds = 0.4;
// The RMS level of the first `count` samples (all of them when there are fewer).
float Rms(const std::vector<float>& samples, std::size_t count);
// Scales so the first `count` samples have the RMS `level`; silence stays silent.
void NormalizeRms(std::vector<float>& samples, std::size_t count, float level);
// Fades the last `seconds` out linearly, so a one-shot ends at zero.
void FadeOutEnd(std::vector<float>& samples, double seconds);

} // namespace sounds
