#include "synth/clips.h"
#include "synth/loop_mix.h"

namespace sounds {

// Slow and open: a pad through descending seventh chords, a harp spelling them out, bells
// with their echoes thrown across the room, a soft sub bass, no drums.
engine::AudioClip ArtsyMusic() {
    const Tone pad({.harmonics = {1.0f, 0.25f, 0.08f},
                    .detuneCents = 12.0,
                    .envelope = {.attack = 0.9, .decay = 3.0, .sustain = 0.85f, .release = 0.4}});
    const Tone sub({.harmonics = {1.0f, 0.12f},
                    .envelope = {.attack = 0.2, .decay = 2.0, .sustain = 0.8f, .release = 0.5}});
    const Pluck harp(2.5, 8.0, 0.4);
    const Fm bell({.ratio = 3.5,
                   .index = 0.9,
                   .indexDecay = 0.35,
                   .envelope = {.attack = 0.003, .decay = 1.2, .sustain = 0.0f, .release = 0.6}});

    const std::initializer_list<std::string_view> chords = {
        "f3 a3 c4 e4",  "e3 g3 b3 d4", "d3 f3 a3 c4",  "c3 e3 g3 b3",
        "bb2 d3 f3 a3", "a2 c3 e3 g3", "g2 bb2 d3 f3", "c3 f3 g3 bb3"};
    const auto tune = Melody("e5:1.5 c5:.5 a5:2 "
                             "g5:1.5 e5:.5 b4:2 "
                             "a5:1 f5 d5 c5 "
                             "e5:3 r:1 "
                             "d5:1.5 f5:.5 a5:2 "
                             "g5:1.5 e5:.5 c5:2 "
                             "bb4:1 d5 f5 a5 "
                             "g5:2 f5:1 r:1");

    const Part parts[] = {
        // The pad in two layers, its low notes a little left of its high ones.
        {pad, Comp("1+2:4", chords), 0.07f, -0.2f, 0.6f},
        {pad, Comp("3+4:4", chords), 0.07f, 0.2f, 0.6f},
        {sub, Comp("1,:4", chords), 0.3f, 0.0f, 0.1f},
        {harp, Comp("1':.5 2':.5 3':.5 4':1.5 3':.5 2':.5", chords), 0.12f, -0.35f, 0.5f},
        {bell,
         tune,
         0.3f,
         -0.25f,
         0.5f,
         {.delayBeats = 0.75, .feedback = 0.45f, .count = 3, .pan = 0.45f}},
    };
    return MixLoop({.beats = 32.0, .bpm = 72.0, .roomSize = 0.85f, .roomDamping = 0.4f}, parts);
}

} // namespace sounds
