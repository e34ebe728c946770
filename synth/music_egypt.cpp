#include "synth/clips.h"
#include "synth/loop_mix.h"

namespace sounds {

namespace {

// A lute and its bass string, a flute and a drone, and the frame drum's three strokes.
struct Band {
    Pluck lute;
    Pluck bass;
    Tone flute;
    Tone drone;
    Drum low;
    Drum rim;
    Drum jingles;
};

Band MakeBand() {
    return {
        .lute = Pluck(1.4, 6.0, 0.12),
        .bass = Pluck(1.0, 3.0, 0.1),
        .flute =
            Tone({.harmonics = {1.0f, 0.3f, 0.12f, 0.05f},
                  .vibratoHz = 5.0,
                  .vibratoCents = 12.0,
                  .vibratoDelay = 0.35,
                  .breath = 0.25f,
                  .envelope = {.attack = 0.09, .decay = 1.0, .sustain = 0.85f, .release = 0.12}}),
        .drone = Tone({.harmonics = {1.0f, 0.4f, 0.2f, 0.1f},
                       .detuneCents = 10.0,
                       .envelope = {.attack = 0.5, .decay = 2.0, .sustain = 0.8f, .release = 0.6}}),
        .low = Drum({.startHz = 110.0,
                     .endHz = 70.0,
                     .sweep = 0.03,
                     .toneDecay = 0.16,
                     .noiseLowHz = 200.0,
                     .noiseHighHz = 1200.0,
                     .noiseDecay = 0.01,
                     .noiseLevel = 0.2f}),
        .rim = Drum({.startHz = 900.0,
                     .endHz = 700.0,
                     .sweep = 0.005,
                     .toneDecay = 0.02,
                     .toneLevel = 0.3f,
                     .noiseLowHz = 1500.0,
                     .noiseHighHz = 8000.0,
                     .noiseDecay = 0.02,
                     .noiseLevel = 1.0f}),
        .jingles = Drum({.toneLevel = 0.0f,
                         .noiseLowHz = 5000.0,
                         .noiseHighHz = 11000.0,
                         .noiseDecay = 0.025,
                         .noiseLevel = 1.0f})};
}

// The lute's tune, eight bars.
std::vector<Note> Tune() {
    return Melody("d4:.5 eb4 f#4:1 g4:.5 f#4 eb4 d4 "
                  "eb4:.5 f#4 g4 a4 bb4:1 a4:1 "
                  "a4:.5 bb4:.25 a4 g4:.5 f#4 g4:1 f#4:1 "
                  "eb4:.5 g4 c5:1 bb4:.5 a4 g4 f#4 "
                  "g4:.5 bb4 d5:1 c5:.5 bb4 a4:1 "
                  "d5:.5 c5 bb4 a4 f#4:1 a4:1 "
                  "g4:.5 f#4 eb4:1 g4:.5 f#4 eb4 f#4 "
                  "d4:2 r:1 a3:.5 c4");
}

} // namespace

// D with a flat second and a sharp third, the step and a half between them giving the
// colour: a plucked lute over a warm drone and a bass on the low drum strokes, a frame drum
// in a four-beat pattern, a breathy flute answering in the second half.
engine::AudioClip EgyptMusic() {
    const Band band = MakeBand();
    const auto tune = Tune();
    const auto answer = Melody("a5:3 g5:1 f#5:4 g5:2 f#5:1 eb5:1 d5:3 r:1", 16.0);
    const std::initializer_list<std::string_view> chords = {"d3 f#3 a3",  "eb3 g3 bb3", "d3 f#3 a3",
                                                            "c3 eb3 g3",  "bb2 d3 g3",  "d3 f#3 a3",
                                                            "eb3 g3 bb3", "d3 f#3 a3"};
    const auto bassLine = Comp("1:1.5 1:.5 1:1 2:1", {"d2 a2", "eb2 bb2", "d2 a2", "c2 g2", "g2 d2",
                                                      "d2 a2", "eb2 bb2", "d2 a2"});

    const Part parts[] = {
        {band.lute, tune, 0.5f, -0.15f, 0.3f},
        {band.lute, Transposed(tune, -12), 0.15f, 0.1f, 0.3f},
        {band.flute, answer, 0.22f, 0.25f, 0.45f},
        // The drone in two layers, its low notes a little left of its high ones.
        {band.drone, Comp("1:4", chords), 0.09f, -0.15f, 0.5f},
        {band.drone, Comp("2+3:4", chords), 0.09f, 0.15f, 0.5f},
        {band.bass, bassLine, 0.4f, 0.0f, 0.1f},
        {band.low, Steps("x.......x.......", 0.25, 8), 0.5f, 0.0f, 0.15f},
        {band.rim, Steps("..x...x.....x.o.", 0.25, 8), 0.18f, 0.2f, 0.2f},
        {band.jingles, Steps("o.o.o.o.o.o.o.o.", 0.25, 8), 0.04f, -0.3f, 0.1f},
    };
    return MixLoop({.beats = 32.0, .bpm = 92.0, .roomSize = 0.6f, .roomDamping = 0.6f}, parts);
}

} // namespace sounds
