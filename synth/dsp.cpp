/*
 * Supplies the signal arithmetic behind the game's sounds: table-read oscillators, seeded noise,
 * second-order filters and passes over whole buffers for offset, level and fade. Noise and filters
 * carry state from one sample to the next, so the order of calls shapes the result and each signal
 * needs its own instance. The buffer passes work in place and keep nothing between calls.
 * Filtering and fading change the level, so a sound is normalized after them.
 */
#include "synth/dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sounds {

namespace detail {

Table MakeSineTable() {
    Table table{};
    for (std::size_t i = 0; i <= kTableSize; ++i) {
        table[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kTableSize));
    }
    return table;
}

} // namespace detail

// Negative times count as zero and the rest round to the nearest frame: 0.3 s gives 13230.
std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0) * kSampleRate));
}

Noise::Noise(std::uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {
    // Xorshift turns zero into zero for ever, so a seed that scrambles to zero would give silence.
    if (state_ == 0) {
        state_ = 1;
    }
}

float Noise::Next() {
    // xorshift32: small, fast and the same everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Read as signed, the state spans -2^31 to 2^31 - 1; dividing by 2^31 brings it to -1..1.
    return static_cast<float>(static_cast<std::int32_t>(state_)) / 2147483648.0f;
}

Wavetable::Wavetable(const std::vector<float>& harmonics) : table_(detail::kTableSize + 1, 0.0f) {
    for (std::size_t h = 0; h < harmonics.size(); ++h) {
        for (std::size_t i = 0; i <= detail::kTableSize; ++i) {
            // Harmonic h + 1 turns h + 1 times across the table. The phase drops whole turns, so
            // the guard entry equals entry 0. The sum is not scaled, so its peak depends on the
            // amplitudes given.
            table_[i] += harmonics[h] *
                         Sine(TurnsToPhase(static_cast<double>((h + 1) * i) / detail::kTableSize));
        }
    }
}

// Dividing by a0 makes the leading feedback coefficient 1, so filtering a sample needs no
// division.
Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::LowPass(double hz, double q) {
    const double w = 2.0 * std::numbers::pi * hz / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    return Biquad((1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

// The b coefficients sum to zero, so a constant input dies away; BlockDc relies on this.
Biquad Biquad::HighPass(double hz, double q) {
    const double w = 2.0 * std::numbers::pi * hz / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    return Biquad((1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

Biquad Biquad::BandPass(double hz, double q) {
    const double w = 2.0 * std::numbers::pi * hz / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    return Biquad(alpha, 0.0, -alpha, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

float DecayPerSample(double seconds) {
    return static_cast<float>(std::exp(-1.0 / (seconds * kSampleRate)));
}

void BlockDc(std::vector<float>& samples) {
    // The filter starts with empty memory, which suits a one-shot; on a loop it would leave a
    // seam.
    Biquad highPass = Biquad::HighPass(15.0);
    for (float& sample : samples) {
        sample = highPass(sample);
    }
}

void SubtractMean(std::vector<float>& interleaved, int channels) {
    const auto step = static_cast<std::size_t>(channels);
    const std::size_t frames = interleaved.size() / step;
    if (frames == 0) {
        return;
    }
    for (std::size_t c = 0; c < step; ++c) {
        double sum = 0.0;
        for (std::size_t i = c; i < interleaved.size(); i += step) {
            sum += interleaved[i];
        }
        const auto mean = static_cast<float>(sum / static_cast<double>(frames));
        for (std::size_t i = c; i < interleaved.size(); i += step) {
            interleaved[i] -= mean;
        }
    }
}

void Normalize(std::vector<float>& samples, float peak) {
    float largest = 0.0f;
    for (const float sample : samples) {
        largest = std::max(largest, std::abs(sample));
    }
    if (largest > 0.0f) {
        const float gain = peak / largest;
        for (float& sample : samples) {
            sample *= gain;
        }
    }
}

float Rms(const std::vector<float>& samples, std::size_t count) {
    const std::size_t used = std::min(count, samples.size());
    double sum = 0.0;
    for (std::size_t i = 0; i < used; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return used == 0 ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(used)));
}

// The gain is measured on the first `count` samples but applied to all, so a hit's tail keeps its
// proportion to the start. A measured 0.22 with level 0.11 halves everything. Peaks are not
// limited.
void NormalizeRms(std::vector<float>& samples, std::size_t count, float level) {
    const float rms = Rms(samples, count);
    if (rms > 0.0f) {
        const float gain = level / rms;
        for (float& sample : samples) {
            sample *= gain;
        }
    }
}

void FadeOutEnd(std::vector<float>& samples, double seconds) {
    const std::size_t length = std::min(samples.size(), Frames(seconds));
    const std::size_t start = samples.size() - length;
    for (std::size_t i = 0; i < length; ++i) {
        // The factor reaches exactly zero on the last sample: a length of 4 gives 0.75, 0.5, 0.25,
        // 0.
        samples[start + i] *= static_cast<float>(length - 1 - i) / static_cast<float>(length);
    }
}

} // namespace sounds
