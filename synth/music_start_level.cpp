/*
 * Writes a tune as text, turns it into lists of timed notes, pairs each list with an instrument
 * and hands the pairs to MixLoop. StartLevelMusic drives this: MakeBand gives the sounds, Verse
 * and Answer the two halves of the lead, Comp the chords and the bass, Steps the drums. The parts
 * are laid out over the same 64 beats, sixteen bars of four, so a change to the length of one must
 * be made in the others and in the MixLoop call.
 */
#include "synth/clips.h"
#include "synth/loop_mix.h"

namespace sounds {

namespace {

// A plucky lead and a glockenspiel, off-beat keys, a bass, and the drums.
struct Band {
    Fm lead;
    Fm glockenspiel;
    Fm keys;
    Fm bass;
    Drum kick;
    Drum clap;
    Drum shaker;
};

// Settings left out of a braced list keep the defaults of their struct. Those named must stay in
// the order the struct declares them, or the code does not compile.
Band MakeBand() {
    return {
        .lead =
            Fm({.ratio = 1.0,
                .index = 2.2,
                .indexFloor = 0.6,
                .indexDecay = 0.12,
                .envelope = {.attack = 0.004, .decay = 0.35, .sustain = 0.35, .release = 0.06}}),
        .glockenspiel =
            Fm({.ratio = 3.5,
                .index = 1.4,
                .indexDecay = 0.15,
                .envelope = {.attack = 0.002, .decay = 0.4, .sustain = 0.0f, .release = 0.3}}),
        .keys =
            Fm({.ratio = 1.0,
                .index = 1.1,
                .indexDecay = 0.08,
                .envelope = {.attack = 0.004, .decay = 0.18, .sustain = 0.0f, .release = 0.08}}),
        .bass =
            Fm({.ratio = 1.0,
                .index = 1.6,
                .indexFloor = 0.4,
                .indexDecay = 0.07,
                .envelope = {.attack = 0.004, .decay = 0.25, .sustain = 0.45f, .release = 0.05}}),
        .kick = Drum({.startHz = 150.0,
                      .endHz = 52.0,
                      .sweep = 0.02,
                      .toneDecay = 0.09,
                      .noiseLowHz = 1500.0,
                      .noiseHighHz = 6000.0,
                      .noiseDecay = 0.004,
                      .noiseLevel = 0.25f}),
        .clap = Drum({.toneLevel = 0.0f,
                      .noiseLowHz = 900.0,
                      .noiseHighHz = 3500.0,
                      .noiseDecay = 0.05,
                      .noiseLevel = 1.0f}),
        .shaker = Drum({.toneLevel = 0.0f,
                        .noiseLowHz = 6000.0,
                        .noiseHighHz = 12000.0,
                        .noiseDecay = 0.018,
                        .noiseLevel = 1.0f})};
}

// Eight bars of the lead's tune.
std::vector<Note> Verse() {
    // Each line is one bar of four beats, 32 in all. Melody does not check bars, so a wrong length
    // here would shift the notes after it against the other parts.
    return Melody("d5:.5 g5 b5 a5 g5:1 d5:1 "
                  "f#5:.5 a5 d6 c6 b5:1 a5:1 "
                  "g5:.5 b5 e6:1 d6:.5 b5 g5:1 "
                  "e5:.5 g5 c6:1 b5:.5 a5 g5 a5 "
                  "b5:1 g5:.5 d5 g5 a5 b5:1 "
                  "a5:1 f#5:.5 d5 f#5 g5 a5:1 "
                  "g5:.5 e5 c5 e5 g5:1 e5:.5 g5 "
                  "a5:1.5 f#5:.5 d5:1 r:1");
}

// The next eight, which the glockenspiel doubles.
std::vector<Note> Answer() {
    // The 32.0 after the text starts these notes where Verse ends, since Join does not move them.
    return Melody("e6:1 d6:.5 c6 g5:1 e5:1 "
                  "f#5:.5 a5 d6:1 c6:.5 b5 a5:1 "
                  "b5:1.5 a5:.5 f#5:1 d5:1 "
                  "e5:.5 f#5 g5 a5 b5:2 "
                  "c6:1 b5:.5 a5 g5:1 e5:.5 g5 "
                  "a5:1 f#5:.5 a5 d6:2 "
                  "c6:.5 b5 a5 g5 e5:1 a5:1 "
                  "f#5:1 a5 c6:1.5 r:.5",
                  32.0);
}

} // namespace

// G major at a skipping pace: a plucky lead over off-beat keys, a bass that jumps octaves,
// four-on-the-floor with claps and a shaker. Sixteen bars, the second eight answered by a
// glockenspiel.
engine::AudioClip StartLevelMusic() {
    const Band band = MakeBand();
    const auto answer = Answer();
    // The stabs fall at 0.5, 1.5, 2.5, 3.25 and 3.5 of each bar, so none gets the on-beat
    // velocity.
    const auto stabs =
        Comp("r:.5 *:.5 r:.5 *:.5 r:.5 *:.5 r:.25 *:.25 *:.5",
             {"b3 d4 g4", "a3 d4 f#4", "b3 e4 g4", "c4 e4 g4", "b3 d4 g4", "a3 d4 f#4", "c4 e4 g4",
              "a3 d4 f#4", "c4 e4 g4", "a3 d4 f#4", "b3 d4 f#4", "b3 e4 g4", "c4 e4 g4",
              "a3 d4 f#4", "a3 c4 e4", "a3 c4 d4 f#4"});
    // Bar one plays g2, g3, g2, d3, g3, d3 at beats 0, 1, 1.5, 2, 3 and 3.5.
    const auto bassLine =
        Comp("1:1 1':.5 1:.5 2:1 1':.5 2:.5",
             {"g2 d3", "f#2 a2", "e2 b2", "c3 g2", "g2 d3", "d3 a2", "c3 g2", "d3 a2", "c3 g2",
              "d3 a2", "b2 f#2", "e2 b2", "c3 g2", "d3 a2", "a2 e2", "d3 a2"});

    // A drum pattern of 16 steps of 0.25 beats fills a bar, and 16 repeats fill the 64 beats.
    const Part parts[] = {
        {band.lead, Join(Verse(), answer), 0.5f, 0.1f, 0.25f},
        {band.glockenspiel, Transposed(answer, 12), 0.12f, -0.3f, 0.4f},
        {band.keys, stabs, 0.14f, -0.2f, 0.2f},
        {band.bass, bassLine, 0.45f, 0.0f, 0.05f},
        {band.kick, Steps("x...x...x...x...", 0.25, 16), 0.55f, 0.0f, 0.05f},
        {band.clap, Steps("....x.......x...", 0.25, 16), 0.15f, 0.15f, 0.3f},
        {band.shaker, Steps("o.x.o.x.o.x.o.x.", 0.25, 16), 0.06f, 0.35f, 0.1f},
    };
    // 64 beats at 132 a minute last 64 * 60 / 132, about 29.1 seconds.
    return MixLoop({.beats = 64.0, .bpm = 132.0, .roomSize = 0.35f, .roomDamping = 0.5f}, parts);
}

} // namespace sounds
