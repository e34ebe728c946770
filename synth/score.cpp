/*
 * Turns short music texts into lists of notes with a start and a length in beats. Melody and Comp
 * cut their text into tokens with Split, take the length off each with TakeLength and keep a
 * running beat that moves on once per token; Steps works out its beats from character positions
 * instead. Text that cannot be read ends in Fail, which throws, so a caller gets a whole list or
 * none. Transposed and Join work on finished lists.
 */
#include "synth/score.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/input/script_tokens.h"

namespace sounds {

namespace {

constexpr float kOnBeat = 1.0f;
constexpr float kOffBeat = 0.8f;

[[noreturn]] void Fail(std::string_view token, std::string_view expected) {
    throw std::invalid_argument("note token \"" + std::string(token) + "\": expected " +
                                std::string(expected));
}

// Empty parts are dropped, so doubled or trailing separators do no harm. The parts are views into
// `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        const std::size_t end = text.find(separator);
        const std::string_view part = text.substr(0, end);
        if (!part.empty()) {
            parts.push_back(part);
        }
        // The end is tested first because npos + 1 wraps to 0, which would read the same text
        // forever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return parts;
}

// "c#4" to a key number.
int ParseKey(std::string_view name, std::string_view token) {
    // Semitones above c, in the order of the letters from a: an octave number changes at c, so a
    // and b sit at the top.
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    if (name.size() < 2 || name[0] < 'a' || name[0] > 'g') {
        Fail(token, "a note name a to g, an optional # or b and an octave");
    }
    int key = kSteps[name[0] - 'a'];
    std::size_t at = 1;
    // Only the second character can be a flat sign: "bb3" is the note b lowered, 11 - 1 + 12 * 4 =
    // 58.
    if (name[at] == '#' || name[at] == 'b') {
        key += name[at] == '#' ? 1 : -1;
        ++at;
    }
    int octave = 0;
    const auto [end, error] = std::from_chars(name.data() + at, name.data() + name.size(), octave);
    // Both tests are needed: the first catches a missing number, as in "c#", the second leftovers,
    // as in "c4x".
    if (error != std::errc{} || end != name.data() + name.size()) {
        Fail(token, "an octave number after the note name");
    }
    // "c#4" gives 0 + 1 + 12 * 5 = 61.
    return key + 12 * (octave + 1);
}

// Splits "body:beats", updating `beats` when a length is given.
std::string_view TakeLength(std::string_view token, double& beats) {
    const std::size_t colon = token.find(':');
    if (colon == std::string_view::npos) {
        return token;
    }
    const std::string_view length = token.substr(colon + 1);
    if (!engine::ParseFinite(length, beats) || !(beats > 0.0)) {
        Fail(token, "a positive length in beats after the colon");
    }
    return token.substr(0, colon);
}

// The tolerance is for lengths such as .1, whose sums miss a whole beat by a rounding error.
float VelocityAt(double beat) {
    return std::abs(beat - std::round(beat)) < 1e-9 ? kOnBeat : kOffBeat;
}

} // namespace

double KeyFrequency(int key) {
    // Twelve keys double the frequency: 69 gives 440 Hz, 81 gives 880.
    return 440.0 * std::exp2((key - 69) / 12.0);
}

std::vector<Note> Melody(std::string_view text, double startBeat) {
    std::vector<Note> notes;
    double beat = startBeat;
    double beats = 1.0;
    for (const std::string_view token : Split(text, ' ')) {
        const std::string_view body = TakeLength(token, beats);
        if (body != "r") {
            for (const std::string_view name : Split(body, '+')) {
                notes.push_back({beat, beats, ParseKey(name, token), VelocityAt(beat)});
            }
        }
        // Moves on once per token, after its notes, so names joined by + share a start and a rest
        // only takes up time.
        beat += beats;
    }
    return notes;
}

std::vector<Note> Comp(std::string_view rhythm, std::initializer_list<std::string_view> chords,
                       double beatsPerBar) {
    std::vector<Note> notes;
    double barStart = 0.0;
    for (const std::string_view chordText : chords) {
        std::vector<int> chord;
        for (const std::string_view name : Split(chordText, ' ')) {
            chord.push_back(ParseKey(name, chordText));
        }
        double beat = barStart;
        // Set back for each bar, so a length carried over from the end of one bar cannot change
        // the start of the next.
        double beats = 1.0;
        for (const std::string_view token : Split(rhythm, ' ')) {
            const std::string_view body = TakeLength(token, beats);
            if (body != "r") {
                for (std::string_view pick : Split(body, '+')) {
                    int shift = 0;
                    // Marks are taken off the end and add up: "1''" is raised by 24 semitones.
                    // What is left must be * or a number.
                    while (!pick.empty() && (pick.back() == '\'' || pick.back() == ',')) {
                        shift += pick.back() == '\'' ? 12 : -12;
                        pick.remove_suffix(1);
                    }
                    if (pick == "*") {
                        for (const int key : chord) {
                            notes.push_back({beat, beats, key + shift, VelocityAt(beat)});
                        }
                        continue;
                    }
                    std::size_t index = 0;
                    const auto [end, error] =
                        std::from_chars(pick.data(), pick.data() + pick.size(), index);
                    // Checked before the chord is indexed below; 0 is refused because positions
                    // count from 1.
                    if (error != std::errc{} || end != pick.data() + pick.size() || index < 1 ||
                        index > chord.size()) {
                        Fail(token,
                             "a chord note from 1 to " + std::to_string(chord.size()) + ", * or r");
                    }
                    notes.push_back({beat, beats, chord[index - 1] + shift, VelocityAt(beat)});
                }
            }
            beat += beats;
        }
        if (std::abs(beat - barStart - beatsPerBar) > 1e-9) {
            Fail(rhythm, "a bar of " + std::to_string(beatsPerBar) + " beats, not " +
                             std::to_string(beat - barStart));
        }
        // Adds the nominal length, not the summed one, so rounding errors do not build up over the
        // bars.
        barStart += beatsPerBar;
    }
    return notes;
}

std::vector<Note> Steps(std::string_view pattern, double stepBeats, int repeats) {
    std::vector<Note> notes;
    for (int r = 0; r < repeats; ++r) {
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] == 'x' || pattern[i] == 'o') {
                // Multiplied out rather than summed: with 16 steps of 0.25, step 4 of the second
                // round starts at (16 + 4) * 0.25 = 5.
                const double beat = (static_cast<double>(r) * static_cast<double>(pattern.size()) +
                                     static_cast<double>(i)) *
                                    stepBeats;
                // The pattern holds no pitch, so the key is 0; the loudness comes from the
                // character, not from the beat.
                notes.push_back({beat, stepBeats, 0, pattern[i] == 'x' ? 1.0f : 0.5f});
            }
        }
    }
    return notes;
}

std::vector<Note> Transposed(std::vector<Note> notes, int semitones) {
    for (Note& note : notes) {
        note.key += semitones;
    }
    return notes;
}

// Neither shifts nor sorts: the second list must already carry its own start beats, as a Melody
// given a `startBeat` does.
std::vector<Note> Join(std::vector<Note> first, const std::vector<Note>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace sounds
