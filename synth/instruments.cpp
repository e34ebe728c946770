#include "synth/instruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace sounds {

namespace {

class EnvelopeRun {
public:
    EnvelopeRun(const Envelope& envelope, double hold)
        : attack_(std::max<std::size_t>(1, Frames(envelope.attack))), hold_(Frames(hold)),
          decay_(DecayPerSample(envelope.decay)), release_(DecayPerSample(envelope.release)),
          sustain_(envelope.sustain) {}

    float Next() {
        float level = 1.0f;
        if (frame_ < attack_) {
            level = static_cast<float>(frame_ + 1) / static_cast<float>(attack_);
        } else {
            falling_ *= decay_;
            level = sustain_ + (1.0f - sustain_) * falling_;
        }
        if (frame_ >= hold_) {
            released_ *= release_;
        }
        ++frame_;
        last_ = level * released_;
        return last_;
    }

    // True once the level has fallen below -50 dB (as at the end of Envelope::Tail) for
    // good; the rest of the note can be skipped.
    bool Silent() const {
        return frame_ > attack_ && last_ < 3e-3f && (frame_ > hold_ || sustain_ == 0.0f);
    }

private:
    std::size_t attack_;
    std::size_t hold_;
    float decay_;
    float release_;
    float sustain_;
    std::size_t frame_ = 0;
    float falling_ = 1.0f;
    float released_ = 1.0f;
    float last_ = 0.0f;
};

constexpr std::size_t kSilenceCheck = 64; // frames between checks for a finished note

// Sidebands of one frequency, or of mirrored ones (sin -x = -sin x), are played as one
// sine: with a whole-number ratio most of them coincide.
struct FmPartial {
    Phase step;
    std::vector<std::pair<std::size_t, float>> members; // order, sign
    Phase phase = 0;
};

// The partials of a note: sideband k is at frequency + k × the modulator's; those kept lie
// below kHighestPartialHz. One at 0 Hz stays silent and is left out.
std::vector<FmPartial> FmPartials(double frequency, double ratio, int sidebands) {
    const double spacing = frequency * ratio;
    const auto audible = [&](int k) {
        return std::abs(frequency + k * spacing) < kHighestPartialHz;
    };
    int low = -sidebands;
    int high = sidebands;
    while (high >= low && !audible(high)) {
        --high;
    }
    while (low <= high && !audible(low)) {
        ++low;
    }
    const Phase carrierStep = PhaseStep(frequency);
    const Phase modulatorStep = PhaseStep(spacing);
    std::vector<FmPartial> partials;
    for (int k = low; k <= high; ++k) {
        Phase step = carrierStep + static_cast<Phase>(k) * modulatorStep;
        const auto order = static_cast<std::size_t>(std::abs(k));
        float sign = k < 0 && order % 2 == 1 ? -1.0f : 1.0f; // J_-k = (-1)^k J_k
        if (step > Phase{1} << 31) {
            step = -step;
            sign = -sign;
        }
        if (step == 0) {
            continue;
        }
        const auto same = std::find_if(partials.begin(), partials.end(),
                                       [&](const FmPartial& p) { return p.step == step; });
        if (same == partials.end()) {
            partials.push_back({step, {{order, sign}}});
        } else {
            same->members.emplace_back(order, sign);
        }
    }
    return partials;
}

// Adds one block of a partial, its level gliding from the sideband levels from to those
// of to, under the envelope's gains.
void AddFmBlock(FmPartial& partial, const std::vector<float>& from, const std::vector<float>& to,
                const float* gains, std::span<float> block) {
    float level = 0.0f;
    float next = 0.0f;
    for (const auto& [order, sign] : partial.members) {
        level += sign * from[order];
        next += sign * to[order];
    }
    // As the index falls the outer sidebands fade to nothing; a silent one only turns.
    if (std::max(std::abs(level), std::abs(next)) < 1e-4f) {
        partial.phase += partial.step * static_cast<Phase>(block.size());
        return;
    }
    const float slope = (next - level) / kSilenceCheck;
    Phase phase = partial.phase;
    for (std::size_t i = 0; i < block.size(); ++i) {
        block[i] += gains[i] * level * Sine(phase);
        phase += partial.step;
        level += slope;
    }
    partial.phase = phase;
}

} // namespace

Pluck::Pluck(double ring, double brightness, double release)
    : ring_(ring), brightness_(brightness), release_(release) {}

std::size_t Pluck::Render(std::span<float> out, double frequency, double hold,
                          std::uint32_t seed) const {
    // The loop delays by its length less half a sample (the averaging) plus a fraction in
    // an allpass, kept within 0.1..1.1 samples where the allpass is well behaved.
    const double period = kSampleRate / frequency;
    const auto length = static_cast<std::size_t>(std::max(2.0, std::floor(period + 0.4)));
    const double fraction = period + 0.5 - static_cast<double>(length);
    const auto allpass = static_cast<float>((1.0 - fraction) / (1.0 + fraction));
    const auto loopGain = static_cast<float>(std::pow(10.0, -3.0 * period / (ring_ * kSampleRate)));

    std::vector<float> line(length);
    Noise noise(seed);
    for (float& sample : line) {
        sample = noise.Next();
    }
    // Dulled as a loop: the string rings the burst round and round, and a seam where its
    // end meets its start would ring on as a buzz of high harmonics.
    SteepLowPass dull(std::min(brightness_ * frequency, 0.45 * kSampleRate));
    FilterLoop(line, dull, 0.05);
    SubtractMean(line, 1);
    Normalize(line, 1.0f);

    // What comes out is what goes round the loop: the allpass starts cold, and heard only
    // from the second time round its first answer would click. The rise hides it.
    EnvelopeRun envelope({0.002, 1e9, 1.0f, release_}, hold);
    float allpassIn = 0.0f;
    float allpassOut = 0.0f;
    std::size_t at = 0;
    for (float& sample : out) {
        const float current = line[at];
        const std::size_t next = at + 1 == length ? 0 : at + 1;
        const float averaged = 0.5f * loopGain * (current + line[next]);
        allpassOut = allpass * (averaged - allpassOut) + allpassIn;
        allpassIn = averaged;
        line[at] = allpassOut;
        at = next;
        sample += allpassOut * envelope.Next();
    }
    return out.size();
}

Fm::Fm(FmSettings settings) : settings_(settings) {
    // Sideband k sounds at the Bessel function J_k of the index; past the index it falls
    // away fast, so the ones beyond -100 dB at the widest swing are left out. POSIX jn,
    // not std::cyl_bessel_j: the browser build's C++ library has no special functions.
    const double widest = std::max(settings_.index, settings_.indexFloor);
    while (sidebands_ + 1 <= widest || ::jn(sidebands_ + 1, widest) >= 1e-5) {
        ++sidebands_;
    }
    const auto row = [&](double index) {
        std::vector<float> levels;
        for (int k = 0; k <= sidebands_; ++k) {
            levels.push_back(static_cast<float>(::jn(k, index)));
        }
        return levels;
    };
    // Every note's index falls the same way, so its levels are worked out once.
    const double blockFall =
        std::exp(-static_cast<double>(kSilenceCheck) / (settings_.indexDecay * kSampleRate));
    for (double swing = settings_.index - settings_.indexFloor; std::abs(swing) >= 1e-4;
         swing *= blockFall) {
        levels_.push_back(row(settings_.indexFloor + swing));
    }
    levels_.push_back(row(settings_.indexFloor));
}

std::size_t Fm::Render(std::span<float> out, double frequency, double hold, std::uint32_t) const {
    std::vector<FmPartial> partials = FmPartials(frequency, settings_.ratio, sidebands_);
    EnvelopeRun envelope(settings_.envelope, hold);
    std::array<float, kSilenceCheck> gains{};
    const std::size_t lastRow = levels_.size() - 1;
    std::size_t done = 0;
    for (std::size_t block = 0; done < out.size() && !envelope.Silent(); ++block) {
        const std::size_t frames = std::min(kSilenceCheck, out.size() - done);
        for (std::size_t i = 0; i < frames; ++i) {
            gains[i] = envelope.Next();
        }
        // Each partial's level glides across the block to the next block's.
        const std::vector<float>& from = levels_[std::min(block, lastRow)];
        const std::vector<float>& to = levels_[std::min(block + 1, lastRow)];
        for (FmPartial& partial : partials) {
            AddFmBlock(partial, from, to, gains.data(), out.subspan(done, frames));
        }
        done += frames;
    }
    return done;
}

Tone::Tone(const ToneSettings& settings) : settings_(settings), wave_(settings.harmonics) {}

std::size_t Tone::Render(std::span<float> out, double frequency, double hold,
                         std::uint32_t seed) const {
    // A high note plays only the harmonics that stay below the ceiling, however far the
    // twin and the vibrato bend it.
    const double highest = frequency * std::exp2(std::abs(settings_.detuneCents) / 2400.0) *
                           (1.0 + std::abs(settings_.vibratoCents) * std::numbers::ln2 / 1200.0);
    const auto kept =
        static_cast<std::size_t>(std::max(0.0, std::ceil(kHighestPartialHz / highest) - 1.0));
    const std::vector<float>& harmonics = settings_.harmonics;
    const std::optional<Wavetable> trimmed =
        kept < harmonics.size()
            ? std::optional<Wavetable>(
                  std::in_place, std::vector<float>(harmonics.begin(), harmonics.begin() + kept))
            : std::nullopt;
    const Wavetable& wave = trimmed ? *trimmed : wave_;
    // Pads are long and many: each mix of features gets a loop of its own, free of tests.
    using Player = std::size_t (Tone::*)(const Wavetable&, std::span<float>, double, double,
                                         std::uint32_t) const;
    static constexpr Player kPlayers[] = {
        &Tone::Play<false, false, false>, &Tone::Play<false, false, true>,
        &Tone::Play<false, true, false>,  &Tone::Play<false, true, true>,
        &Tone::Play<true, false, false>,  &Tone::Play<true, false, true>,
        &Tone::Play<true, true, false>,   &Tone::Play<true, true, true>,
    };
    const int twin = settings_.detuneCents != 0.0 ? 4 : 0;
    const int vibrating = settings_.vibratoCents != 0.0 ? 2 : 0;
    const int breathing = settings_.breath > 0.0f ? 1 : 0;
    return (this->*kPlayers[twin + vibrating + breathing])(wave, out, frequency, hold, seed);
}

template <bool kTwin, bool kVibrato, bool kBreath>
std::size_t Tone::Play(const Wavetable& wave, std::span<float> out, double frequency, double hold,
                       std::uint32_t seed) const {
    const double spread = std::exp2(settings_.detuneCents / 2400.0);
    const auto lowStep = static_cast<double>(PhaseStep(frequency / spread));
    const auto highStep = static_cast<double>(PhaseStep(frequency * spread));
    const Phase vibratoStep = PhaseStep(settings_.vibratoHz);
    // Cents to a frequency factor, near enough for a few cents.
    const double vibratoDepth = settings_.vibratoCents * std::numbers::ln2 / 1200.0;
    const double vibratoRise = 1.0 / std::max(1.0, settings_.vibratoDelay * kSampleRate);
    const float breathLevel = settings_.breath;

    Noise noise(seed);
    Biquad breath = Biquad::BandPass(std::min(2.0 * frequency, 0.4 * kSampleRate), 1.5);
    // A band-pass alone falls slowly above its band; the low-pass keeps the hiss off the top.
    SteepLowPass breathTop(std::min(4.0 * frequency, 0.4 * kSampleRate));
    EnvelopeRun envelope(settings_.envelope, hold);
    Phase low = 0;
    Phase high = Phase{1} << 31; // the twins start apart, so they do not add up at the start
    Phase vibrato = 0;
    double vibratoAmount = 0.0;
    std::size_t i = 0;
    for (; i < out.size(); ++i) {
        if (i % kSilenceCheck == 0 && envelope.Silent()) {
            break;
        }
        double bend = 1.0;
        if constexpr (kVibrato) {
            bend += vibratoDepth * vibratoAmount * Sine(vibrato);
            vibrato += vibratoStep;
            vibratoAmount = std::min(1.0, vibratoAmount + vibratoRise);
        }
        float voice = wave(low);
        if constexpr (kTwin) {
            voice = 0.5f * (voice + wave(high));
        }
        if constexpr (kVibrato) {
            low += static_cast<Phase>(lowStep * bend);
            high += static_cast<Phase>(highStep * bend);
        } else {
            low += static_cast<Phase>(lowStep);
            high += static_cast<Phase>(highStep);
        }
        if constexpr (kBreath) {
            voice += breathLevel * breathTop(breath(noise.Next()));
        }
        out[i] += envelope.Next() * voice;
    }
    return i;
}

double Drum::Tail() const {
    const double tone = settings_.toneLevel > 0.0f ? settings_.toneDecay : 0.0;
    const double noise = settings_.noiseLevel > 0.0f ? settings_.noiseDecay : 0.0;
    return 6.0 * std::max(tone, noise);
}

std::size_t Drum::Render(std::span<float> note, double, double, std::uint32_t seed) const {
    // The hit sounds for its tail whatever the note's length.
    const std::span<float> out = note.first(std::min(note.size(), Frames(Tail())));
    const float sweepFall = DecayPerSample(settings_.sweep);
    const float toneFall = DecayPerSample(settings_.toneDecay);
    const float noiseFall = DecayPerSample(settings_.noiseDecay);
    const double glide = settings_.startHz - settings_.endHz;
    Noise noise(seed);
    Biquad highPass = Biquad::HighPass(settings_.noiseLowHz);
    SteepLowPass lowPass(settings_.noiseHighHz);
    float sweep = 1.0f;
    float tone = settings_.toneLevel;
    float hiss = settings_.noiseLevel;
    Phase phase = 0;
    for (float& sample : out) {
        sample += tone * Sine(phase);
        if (settings_.noiseLevel > 0.0f) {
            sample += hiss * lowPass(highPass(noise.Next()));
            hiss *= noiseFall;
        }
        phase += PhaseStep(settings_.endHz + glide * sweep);
        sweep *= sweepFall;
        tone *= toneFall;
    }
    return out.size();
}

double Modal::Tail() const {
    double longest = 0.0;
    for (const Mode& mode : modes_) {
        longest = std::max(longest, mode.decay);
    }
    return 6.0 * longest;
}

std::size_t Modal::Render(std::span<float> out, double frequency, double, std::uint32_t) const {
    for (const Mode& mode : modes_) {
        if (frequency * mode.ratio >= kHighestPartialHz) {
            continue;
        }
        const Phase step = PhaseStep(frequency * mode.ratio);
        const float fall = DecayPerSample(mode.decay);
        float level = mode.level;
        Phase phase = 0;
        for (float& sample : out) {
            sample += level * Sine(phase);
            level *= fall;
            phase += step;
        }
    }
    return out.size();
}

} // namespace sounds
