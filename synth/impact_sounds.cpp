#include <algorithm>

#include "synth/clips.h"
#include "synth/dsp.h"
#include "synth/instruments.h"

namespace sounds {

namespace {

// Adds one hit of the instrument, `at` seconds in, scaled by `level`.
void Strike(std::vector<float>& out, const Instrument& instrument, double frequency, double at,
            float level, std::uint32_t seed) {
    const std::size_t start = std::min(out.size(), Frames(at));
    std::vector<float> hit(std::min(out.size() - start, Frames(instrument.Tail())), 0.0f);
    instrument.Render(hit, frequency, 0.0, seed);
    for (std::size_t i = 0; i < hit.size(); ++i) {
        out[start + i] += level * hit[i];
    }
}

engine::AudioClip Finish(std::vector<float> samples) {
    BlockDc(samples);
    FadeOutEnd(samples, 0.01);
    NormalizeRms(samples, Frames(kHitLoudnessSeconds), kLoudness);
    return engine::AudioClip(std::move(samples), kSampleRate);
}

// A struck solid with the short noise of the contact on top, `seconds` long. The solid's
// partials need no seed; `seed` gives the contact its noise.
engine::AudioClip Knock(double seconds, const Modal& body, double frequency, const Drum& contact,
                        std::uint32_t seed) {
    std::vector<float> samples(Frames(seconds), 0.0f);
    Strike(samples, body, frequency, 0.0, 1.0f, seed);
    Strike(samples, contact, 0.0, 0.0, 1.0f, seed);
    return Finish(std::move(samples));
}

} // namespace

engine::AudioClip KickSound() {
    // The thump sits above 300 Hz and the crack carries the hit: a phone's small speaker
    // plays next to nothing lower.
    std::vector<float> samples(Frames(0.3), 0.0f);
    const Drum thump({.startHz = 520.0,
                      .endHz = 310.0,
                      .sweep = 0.012,
                      .toneDecay = 0.035,
                      .noiseLowHz = 1200.0,
                      .noiseHighHz = 7000.0,
                      .noiseDecay = 0.006,
                      .noiseLevel = 0.8f});
    const Modal click({{1.0, 0.45f, 0.012}, {1.73, 0.22f, 0.007}});
    Strike(samples, thump, 0.0, 0.0, 1.0f, 1);
    Strike(samples, click, 1900.0, 0.0, 1.0f, 2);
    return Finish(std::move(samples));
}

engine::AudioClip RollingSound() {
    // Every slow change repeats a whole number of times per loop, so the loop has no seam;
    // four seconds of noise do not show their repeat while the ball rolls on.
    constexpr double kSeconds = 4.0;
    const std::size_t frames = Frames(kSeconds);
    Noise noise(3);
    std::vector<float> body(frames);
    std::vector<float> grit(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        body[i] = noise.Next();
        grit[i] = noise.Next();
    }
    Biquad bodyHigh = Biquad::HighPass(110.0);
    Biquad bodyLow = Biquad::LowPass(650.0);
    Biquad gritHigh = Biquad::HighPass(1800.0);
    Biquad gritLow = Biquad::LowPass(4500.0);
    FilterLoop(body, bodyHigh, 0.5);
    FilterLoop(body, bodyLow, 0.5);
    FilterLoop(grit, gritHigh, 0.5);
    FilterLoop(grit, gritLow, 0.5);

    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        // `cycles` whole periods over the loop, started `turns` in.
        const auto wave = [&](double cycles, double turns = 0.0) {
            return Sine(TurnsToPhase(cycles * static_cast<double>(i) / static_cast<double>(frames) +
                                     turns));
        };
        const float swell = 1.0f + 0.2f * wave(4.0) + 0.1f * wave(10.0, 0.2);
        const float patter = 0.6f + 0.4f * wave(26.0) * wave(6.0, 0.1);
        const float rumble = 0.05f * wave(180.0) * (1.0f + 0.3f * wave(6.0));
        samples[i] = swell * body[i] + 0.2f * patter * grit[i] + rumble;
    }
    SubtractMean(samples, 1);
    NormalizeRms(samples, samples.size(), kLoudness);
    return engine::AudioClip(std::move(samples), kSampleRate);
}

engine::AudioClip ThrowInSound() {
    // Each bounce comes sooner and softer than the one before, and duller.
    std::vector<float> samples(Frames(1.0), 0.0f);
    const Modal ring({{1.0, 0.15f, 0.03}, {2.3, 0.06f, 0.015}});
    double at = 0.0;
    double gap = 0.23;
    float level = 1.0f;
    for (std::uint32_t bounce = 0; bounce < 7; ++bounce) {
        const Drum thud({.startHz = 420.0,
                         .endHz = 330.0,
                         .sweep = 0.012,
                         .toneDecay = 0.03,
                         .noiseLowHz = 500.0,
                         .noiseHighHz = 1400.0 + 2600.0 * level,
                         .noiseDecay = 0.008,
                         .noiseLevel = 0.7f});
        Strike(samples, thud, 0.0, at, level, bounce);
        Strike(samples, ring, 760.0, at, 1.6f * level * level, bounce);
        at += gap;
        gap *= 0.7;
        level *= 0.62f;
    }
    return Finish(std::move(samples));
}

engine::AudioClip WedgeKnockSound() {
    const Modal wood(
        {{1.0, 1.0f, 0.045}, {2.72, 0.45f, 0.022}, {5.2, 0.22f, 0.011}, {8.3, 0.08f, 0.006}});
    const Drum contact({.toneLevel = 0.0f,
                        .noiseLowHz = 900.0,
                        .noiseHighHz = 5000.0,
                        .noiseDecay = 0.003,
                        .noiseLevel = 0.5f});
    return Knock(0.35, wood, 560.0, contact, 2);
}

namespace {

// Each variant of a hit a little higher or lower, so repeats do not sound the same.
constexpr double kVariantPitch[kImpactVariants] = {1.0, 1.09, 0.92};

} // namespace

engine::AudioClip SideWallSound(int variant) {
    // A long thin board: a bright knock that rings briefly.
    const Modal board(
        {{1.0, 1.0f, 0.04}, {2.45, 0.5f, 0.022}, {4.6, 0.25f, 0.011}, {7.9, 0.1f, 0.006}});
    const Drum contact({.toneLevel = 0.0f,
                        .noiseLowHz = 1000.0,
                        .noiseHighHz = 6000.0,
                        .noiseDecay = 0.003,
                        .noiseLevel = 0.6f});
    return Knock(0.25, board, 640.0 * kVariantPitch[variant], contact,
                 static_cast<std::uint32_t>(10 + variant));
}

engine::AudioClip EndWallSound(int variant) {
    // The thick end block beside the goal: a duller, deeper knock than a side board.
    const Modal block({{1.0, 1.0f, 0.05}, {2.1, 0.6f, 0.026}, {3.9, 0.3f, 0.013}});
    const Drum contact({.toneLevel = 0.0f,
                        .noiseLowHz = 700.0,
                        .noiseHighHz = 3500.0,
                        .noiseDecay = 0.004,
                        .noiseLevel = 0.5f});
    return Knock(0.3, block, 430.0 * kVariantPitch[variant], contact,
                 static_cast<std::uint32_t>(20 + variant));
}

engine::AudioClip FigureTapSound(int variant) {
    // A hard plastic foot meeting the ball: a short kick-like tick.
    const Modal foot({{1.0, 1.0f, 0.024}, {1.61, 0.45f, 0.013}, {2.9, 0.2f, 0.008}});
    const Drum contact({.startHz = 700.0,
                        .endHz = 450.0,
                        .sweep = 0.008,
                        .toneDecay = 0.02,
                        .toneLevel = 0.4f,
                        .noiseLowHz = 1500.0,
                        .noiseHighHz = 8000.0,
                        .noiseDecay = 0.004,
                        .noiseLevel = 0.7f});
    return Knock(0.15, foot, 1350.0 * kVariantPitch[variant], contact,
                 static_cast<std::uint32_t>(30 + variant));
}

engine::AudioClip FigureCatchSound() {
    // The ball trapped under a foot: a muffled, short clack.
    const Modal foot({{1.0, 1.0f, 0.016}, {1.8, 0.35f, 0.009}});
    const Drum contact({.toneLevel = 0.0f,
                        .noiseLowHz = 600.0,
                        .noiseHighHz = 2500.0,
                        .noiseDecay = 0.006,
                        .noiseLevel = 0.6f});
    return Knock(0.14, foot, 820.0, contact, 41);
}

engine::AudioClip GoalNetSound() {
    // The ball in the net: a soft thump on the back board under a swish of the mesh.
    std::vector<float> samples(Frames(0.6), 0.0f);
    const Drum thump({.startHz = 480.0,
                      .endHz = 330.0,
                      .sweep = 0.015,
                      .toneDecay = 0.05,
                      .noiseLowHz = 500.0,
                      .noiseHighHz = 1500.0,
                      .noiseDecay = 0.01,
                      .noiseLevel = 0.4f});
    const Drum swish({.toneLevel = 0.0f,
                      .noiseLowHz = 1800.0,
                      .noiseHighHz = 7000.0,
                      .noiseDecay = 0.06,
                      .noiseLevel = 0.35f});
    const Modal post({{1.0, 0.3f, 0.05}, {2.76, 0.1f, 0.02}});
    Strike(samples, thump, 0.0, 0.0, 1.0f, 50);
    Strike(samples, swish, 0.0, 0.004, 1.0f, 51);
    Strike(samples, post, 980.0, 0.0, 1.0f, 52);
    return Finish(std::move(samples));
}

} // namespace sounds
