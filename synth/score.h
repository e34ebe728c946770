#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

namespace sounds {

struct Note {
    double beat;    // start, in beats from the start of the loop
    double beats;   // how long it is held
    int key;        // MIDI key number: 60 is middle C, 69 the A at 440 Hz
    float velocity; // 0..1
};

double KeyFrequency(int key);

// Notes one after another: "d5:.5 g5 b5 a5 g5:1 r:1 c4+e4+g4:2". A token is a note name
// (a to g, then # or b, then the octave), several joined by + to sound together, or r for a
// rest; ":beats" sets its length, which later tokens keep (1 at first). Notes on a beat are
// played a little harder than those between. Throws std::invalid_argument naming the token
// it cannot read.
std::vector<Note> Melody(std::string_view text, double startBeat = 0.0);

// A bar's rhythm played over one chord per bar, bar after bar. Rhythm tokens name notes of
// the bar's chord by position from 1 (or * for all), joined by +, each raised by ' or lowered
// by , an octave; r rests; lengths as in Melody. Chords are notes as in Melody, without
// lengths: "g2 d3". Throws std::invalid_argument as Melody does, also when a bar's rhythm does
// not fill `beatsPerBar`.
std::vector<Note> Comp(std::string_view rhythm, std::initializer_list<std::string_view> chords,
                       double beatsPerBar = 4.0);

// A drum line of `stepBeats` per character: x a hit, o a soft one, anything else a rest;
// played `repeats` times in a row.
std::vector<Note> Steps(std::string_view pattern, double stepBeats, int repeats);

// The notes moved by `semitones`.
std::vector<Note> Transposed(std::vector<Note> notes, int semitones);

// Both lists in one.
std::vector<Note> Join(std::vector<Note> first, const std::vector<Note>& second);

} // namespace sounds
