#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "synth/dsp.h"

namespace sounds {

// How a note's level moves: a linear rise over `attack`, a fall toward `sustain` (1/e of
// the way every `decay`) while held, and a fall to silence (1/e every `release`) after.
struct Envelope {
    double attack = 0.005; // seconds
    double decay = 0.3;    // seconds
    float sustain = 1.0f;  // 0..1
    double release = 0.1;  // seconds

    // Seconds after the release until the level is below -50 dB, quiet enough to cut.
    double Tail() const { return 6.0 * release; }
};

// A voice that plays notes into a buffer.
class Instrument {
public:
    virtual ~Instrument() = default;
    // Seconds a note sounds on after its release; the renderer leaves it that much room.
    virtual double Tail() const = 0;
    // Adds a note of `frequency` Hz held for `hold` seconds, at about unit level, to `out`,
    // which holds hold + Tail() seconds. `seed` gives each note its own noise. Returns how
    // many frames it wrote; a note that falls silent early leaves the rest untouched.
    virtual std::size_t Render(std::span<float> out, double frequency, double hold,
                               std::uint32_t seed) const = 0;
};

// A plucked string: a burst of noise ringing in a tuned, slowly dulling delay loop.
class Pluck : public Instrument {
public:
    // ring: seconds for the string to fall by 60 dB; brightness: the burst's cut-off as a
    // multiple of the note's frequency.
    Pluck(double ring, double brightness, double release);
    double Tail() const override { return 6.0 * release_; }
    std::size_t Render(std::span<float> out, double frequency, double hold,
                       std::uint32_t seed) const override;

private:
    double ring_;
    double brightness_;
    double release_;
};

// Two-operator frequency modulation: a sine whose phase another sine at `ratio` times the
// frequency swings by `index` radians, falling to `indexFloor` (1/e every `indexDecay`
// seconds). Bells, electric pianos, plucky leads and basses.
struct FmSettings {
    double ratio = 1.0;
    double index = 1.0;
    double indexFloor = 0.0;
    double indexDecay = 0.2;
    Envelope envelope;
};

// Played as its sidebands, the frequency plus and minus whole multiples of the modulator's,
// each at its Bessel level for the index of the moment; the sidebands at or above
// kHighestPartialHz are left out, so a high note cannot fold back.
class Fm : public Instrument {
public:
    explicit Fm(FmSettings settings);
    double Tail() const override { return settings_.envelope.Tail(); }
    std::size_t Render(std::span<float> out, double frequency, double hold,
                       std::uint32_t seed) const override;

private:
    FmSettings settings_;
    int sidebands_ = 0; // on each side; the ones further out are below -100 dB
    // The levels of sidebands 0..sidebands_ at the start of each block of frames while the
    // index falls; the last row is the floor's, kept for the rest of the note.
    std::vector<std::vector<float>> levels_;
};

// A held wavetable voice: two copies `detuneCents` apart for width, a vibrato that fades in
// over `vibratoDelay`, and breath noise around the second harmonic. Pads, flutes, soft basses.
// A note leaves out the harmonics that would reach kHighestPartialHz.
struct ToneSettings {
    std::vector<float> harmonics = {1.0f};
    double detuneCents = 0.0;
    double vibratoHz = 5.0;
    double vibratoCents = 0.0;
    double vibratoDelay = 0.3;
    float breath = 0.0f;
    Envelope envelope;
};

class Tone : public Instrument {
public:
    explicit Tone(const ToneSettings& settings);
    double Tail() const override { return settings_.envelope.Tail(); }
    std::size_t Render(std::span<float> out, double frequency, double hold,
                       std::uint32_t seed) const override;

private:
    template <bool kTwin, bool kVibrato, bool kBreath>
    std::size_t Play(const Wavetable& wave, std::span<float> out, double frequency, double hold,
                     std::uint32_t seed) const;

    ToneSettings settings_;
    Wavetable wave_;
};

// An unpitched hit: a sine that glides from `startHz` to `endHz` (1/e of the way every
// `sweep` seconds) plus band-limited noise, each falling away on its own. Kicks, thuds,
// frame drums, shakers. The note's frequency and hold are ignored.
struct DrumSettings {
    double startHz = 120.0;
    double endHz = 60.0;
    double sweep = 0.03;
    double toneDecay = 0.1;
    float toneLevel = 1.0f;
    double noiseLowHz = 200.0;
    double noiseHighHz = 4000.0;
    double noiseDecay = 0.01;
    float noiseLevel = 0.0f;
};

class Drum : public Instrument {
public:
    explicit Drum(DrumSettings settings) : settings_(settings) {}
    double Tail() const override;
    std::size_t Render(std::span<float> out, double frequency, double hold,
                       std::uint32_t seed) const override;

private:
    DrumSettings settings_;
};

// A struck solid: decaying sines at fixed ratios to the note's frequency, those that would
// reach kHighestPartialHz left out. Wood and plastic.
struct Mode {
    double ratio;
    float level;
    double decay; // seconds to 1/e
};

class Modal : public Instrument {
public:
    explicit Modal(std::vector<Mode> modes) : modes_(std::move(modes)) {}
    double Tail() const override;
    std::size_t Render(std::span<float> out, double frequency, double hold,
                       std::uint32_t seed) const override;

private:
    std::vector<Mode> modes_;
};

} // namespace sounds
