/*
 * Adds synthesized notes to a buffer of samples: a plucked string, frequency modulation, a
 * harmonic voice, a drum hit and a set of struck modes. Each Render mixes into its span with +=
 * and leaves what was there, so notes can overlap in one buffer, and returns the number of frames
 * it ran through, which may be fewer than it was given. A note's running state is local to the
 * call, so nothing carries over to the next note. The string, FM and harmonic voices are shaped by
 * EnvelopeRun; the drum and the modes fall by their own decay factors and ignore hold.
 */
#include "assets/sound_synth/instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sounds {

namespace {

// Steps an envelope by one sample for each call of Next. The release multiplies the attack and
// decay instead of replacing them, so a note let go in mid-attack fades with no jump in level.
class EnvelopeRun {
public:
    // The attack is at least one frame long, so a zero attack gives a first sample at full level,
    // before any decay.
    EnvelopeRun(const Envelope& envelope, double hold)
        : attack_(std::max<std::size_t>(1, Frames(envelope.attack))), hold_(Frames(hold)),
          decay_(DecayPerSample(envelope.decay)), release_(DecayPerSample(envelope.release)),
          sustain_(envelope.sustain) {}

    float Next() {
        float level = 1.0f;
        if (frame_ < attack_) {
            // Counting from 1 makes the last attack frame reach 1, where the decay takes over:
            // four frames give 0.25, 0.5, 0.75 and 1.
            level = static_cast<float>(frame_ + 1) / static_cast<float>(attack_);
        } else {
            falling_ *= decay_;
            // Only the part above the sustain level decays: with a sustain of 0.4, a falling_ of
            // 0.5 gives 0.4 + 0.6 * 0.5 = 0.7.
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
        // The attack is excluded because it starts out quiet too. Before the hold ends, a low
        // level is final only if the sustain is zero.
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

} // namespace

Pluck::Pluck(double ring, double brightness, double release)
    : ring_(ring), brightness_(brightness), release_(release) {}

std::size_t Pluck::Render(std::span<float> out, double frequency, double hold,
                          std::uint32_t seed) const {
    // The loop delays by its length less half a sample (the averaging) plus a fraction in
    // an allpass, kept within 0.1..1.1 samples where the allpass is well behaved.
    const double period = kSampleRate / frequency;
    // A period of 100.7 samples gives a length of 101 and a fraction of 0.2; one of 100.2 gives
    // 100 and 0.7. In both, length - 0.5 + fraction is the period again, which keeps the string in
    // tune.
    const auto length = static_cast<std::size_t>(std::max(2.0, std::floor(period + 0.4)));
    const double fraction = period + 0.5 - static_cast<double>(length);
    const auto allpass = static_cast<float>((1.0 - fraction) / (1.0 + fraction));
    // One trip round the loop takes one period, so the gain per trip is set to lose 60 dB in ring_
    // seconds: at 100 Hz and a ring of 2 s, 200 trips of about 0.966 each.
    const auto loopGain = static_cast<float>(std::pow(10.0, -3.0 * period / (ring_ * kSampleRate)));

    std::vector<float> line(length);
    Noise noise(seed);
    Biquad dull = Biquad::LowPass(std::min(brightness_ * frequency, 0.45 * kSampleRate));
    for (float& sample : line) {
        sample = dull(noise.Next());
    }
    // The averaging in the loop does not damp a constant offset, so one left in the line would
    // linger under the note.
    SubtractMean(line, 1);
    Normalize(line, 1.0f);

    // A sustain of 1 cancels the decay, so this envelope stays at 1 until hold and then only
    // releases; the string's own fading comes from loopGain.
    EnvelopeRun envelope({0.0, 1e9, 1.0f, release_}, hold);
    float allpassIn = 0.0f;
    float allpassOut = 0.0f;
    std::size_t at = 0;
    for (float& sample : out) {
        const float current = line[at];
        const std::size_t next = at + 1 == length ? 0 : at + 1;
        // Averaging neighbours weakens high partials more than low ones on every trip, so the tone
        // darkens as it rings.
        const float averaged = 0.5f * loopGain * (current + line[next]);
        // The allpass delays by the fraction without changing the loudness of any partial, so
        // tuning does not alter the ring.
        allpassOut = allpass * (averaged - allpassOut) + allpassIn;
        allpassIn = averaged;
        line[at] = allpassOut;
        at = next;
        sample += current * envelope.Next();
    }
    return out.size();
}

std::size_t Fm::Render(std::span<float> out, double frequency, double hold, std::uint32_t) const {
    const Phase carrierStep = PhaseStep(frequency);
    const Phase modulatorStep = PhaseStep(frequency * settings_.ratio);
    const float indexFall = DecayPerSample(settings_.indexDecay);
    // The index is in radians; 2^32 to a turn.
    constexpr double kPerRadian = 4294967296.0 / (2.0 * std::numbers::pi);
    const auto floor = static_cast<float>(settings_.indexFloor * kPerRadian);
    // The modulation depth starts at index and sinks to indexFloor: from 5 to 1, the floor is 1
    // radian and the swing begins at 4.
    auto swing = static_cast<float>((settings_.index - settings_.indexFloor) * kPerRadian);
    EnvelopeRun envelope(settings_.envelope, hold);
    Phase carrier = 0;
    Phase modulator = 0;
    std::size_t i = 0;
    for (; i < out.size(); ++i) {
        if (i % kSilenceCheck == 0 && envelope.Silent()) {
            break;
        }
        // The swing can be negative or more than a turn. Going through a signed 64-bit integer
        // makes it wrap to the right phase, where a negative float cast straight to an unsigned
        // type is undefined.
        const auto modulation =
            static_cast<Phase>(static_cast<std::int64_t>((floor + swing) * Sine(modulator)));
        out[i] += envelope.Next() * Sine(carrier + modulation);
        swing *= indexFall;
        carrier += carrierStep;
        modulator += modulatorStep;
    }
    return i;
}

Tone::Tone(const ToneSettings& settings) : settings_(settings), wave_(settings.harmonics) {}

std::size_t Tone::Render(std::span<float> out, double frequency, double hold,
                         std::uint32_t seed) const {
    // Pads are long and many: each mix of features gets a loop of its own, free of tests.
    using Player = std::size_t (Tone::*)(std::span<float>, double, double, std::uint32_t) const;
    // The order must match the index built below, with twin worth 4, vibrato 2 and breath 1:
    // detune with breath but no vibrato is 5, the <true, false, true> entry.
    static constexpr Player kPlayers[] = {
        &Tone::Play<false, false, false>, &Tone::Play<false, false, true>,
        &Tone::Play<false, true, false>,  &Tone::Play<false, true, true>,
        &Tone::Play<true, false, false>,  &Tone::Play<true, false, true>,
        &Tone::Play<true, true, false>,   &Tone::Play<true, true, true>,
    };
    const int twin = settings_.detuneCents != 0.0 ? 4 : 0;
    const int vibrating = settings_.vibratoCents != 0.0 ? 2 : 0;
    const int breathing = settings_.breath > 0.0f ? 1 : 0;
    return (this->*kPlayers[twin + vibrating + breathing])(out, frequency, hold, seed);
}

template <bool kTwin, bool kVibrato, bool kBreath>
std::size_t Tone::Play(std::span<float> out, double frequency, double hold,
                       std::uint32_t seed) const {
    // Each twin moves by half the detune: 12 cents puts one 6 cents below the note and the other 6
    // above. With no detune the spread is 1 and low runs at the note itself.
    const double spread = std::exp2(settings_.detuneCents / 2400.0);
    const auto lowStep = static_cast<double>(PhaseStep(frequency / spread));
    const auto highStep = static_cast<double>(PhaseStep(frequency * spread));
    // The vibrato's phase advances on its own step, independent of the note's pitch.
    const Phase vibratoStep = PhaseStep(settings_.vibratoHz);
    // Cents to a frequency factor, near enough for a few cents.
    const double vibratoDepth = settings_.vibratoCents * std::numbers::ln2 / 1200.0;
    // The vibrato grows evenly from nothing to full depth over vibratoDelay; the lower bound of 1
    // avoids dividing by zero when there is no delay.
    const double vibratoRise = 1.0 / std::max(1.0, settings_.vibratoDelay * kSampleRate);
    const float breathLevel = settings_.breath;

    Noise noise(seed);
    // The breath noise is centred an octave above the note, so it follows the pitch, and is capped
    // below half the sample rate for high notes.
    Biquad breath = Biquad::BandPass(std::min(2.0 * frequency, 0.4 * kSampleRate), 1.5);
    EnvelopeRun envelope(settings_.envelope, hold);
    const Wavetable& wave = wave_;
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
            // Halving the sum keeps two voices within the peak of one.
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
            voice += breathLevel * breath(noise.Next());
        }
        out[i] += envelope.Next() * voice;
    }
    return i;
}

// A part with no level does not count, however long its decay: a 0.1 s tone with silent noise
// gives 0.6 s.
double Drum::Tail() const {
    const double tone = settings_.toneLevel > 0.0f ? settings_.toneDecay : 0.0;
    const double noise = settings_.noiseLevel > 0.0f ? settings_.noiseDecay : 0.0;
    return 6.0 * std::max(tone, noise);
}

// The pitch comes from the settings alone, so the frequency passed in is ignored, as is hold.
std::size_t Drum::Render(std::span<float> note, double, double, std::uint32_t seed) const {
    // The hit sounds for its tail whatever the note's length.
    const std::span<float> out = note.first(std::min(note.size(), Frames(Tail())));
    const float sweepFall = DecayPerSample(settings_.sweep);
    const float toneFall = DecayPerSample(settings_.toneDecay);
    const float noiseFall = DecayPerSample(settings_.noiseDecay);
    const double glide = settings_.startHz - settings_.endHz;
    Noise noise(seed);
    Biquad highPass = Biquad::HighPass(settings_.noiseLowHz);
    Biquad lowPass = Biquad::LowPass(settings_.noiseHighHz);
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
        // The sweep falls from 1 towards 0, taking the pitch from startHz to endHz: from 120 to 50
        // Hz, a sweep of 0.5 is 85 Hz. Adding steps to a running phase lets the pitch glide
        // without clicks.
        phase += PhaseStep(settings_.endHz + glide * sweep);
        sweep *= sweepFall;
        tone *= toneFall;
    }
    return out.size();
}

// This covers every mode, even those Render leaves out for a high note, since the frequency is not
// known here; without modes it is 0.
double Modal::Tail() const {
    double longest = 0.0;
    for (const Mode& mode : modes_) {
        longest = std::max(longest, mode.decay);
    }
    return 6.0 * longest;
}

std::size_t Modal::Render(std::span<float> out, double frequency, double, std::uint32_t) const {
    for (const Mode& mode : modes_) {
        // At or above half the sample rate a mode would fold back as a false lower pitch.
        if (frequency * mode.ratio >= 0.5 * kSampleRate) {
            continue; // above what the sample rate can carry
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
