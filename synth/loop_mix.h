#pragma once

#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "synth/instruments.h"
#include "synth/score.h"

namespace sounds {

// Repeats of a part, each `delayBeats` after the one before and `feedback` as loud.
struct Echo {
    double delayBeats = 0.0;
    float feedback = 0.0f;
    int count = 0;
    float pan = 0.0f; // where the repeats sound, -1 left .. 1 right
};

// One instrument's notes in a piece of music.
struct Part {
    const Instrument& instrument;
    std::vector<Note> notes;
    float gain = 1.0f;
    float pan = 0.0f;    // -1 left .. 1 right
    float reverb = 0.2f; // share of the part sent to the room
    Echo echo = {};
};

struct LoopSettings {
    double beats;
    double bpm;
    float roomSize = 0.5f;    // 0..1, see Reverb
    float roomDamping = 0.5f; // 0..1, see Reverb
};

// A stereo loop of the parts that plays on without a seam: a note that rings past the end
// (or starts past it) sounds on from the start, and so does the room's tail. It comes out
// at kLoudness.
engine::AudioClip MixLoop(const LoopSettings& settings, std::span<const Part> parts);

} // namespace sounds
