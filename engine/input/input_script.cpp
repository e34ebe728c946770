/*
 * Turns script text into events in time order, or into one error for the first bad line. Each line
 * loses its comment and outer blanks, is split into tokens, and is checked for time, verb, field
 * count, finger and numbers in that order, so the later steps can index fields freely. The verb
 * table supplies both the field count and the form quoted in messages. Loading from a file only
 * puts a read in front of the same parsing.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/input/script_file.h"
#include "engine/input/script_tokens.h"

namespace engine {

namespace {

struct Verb {
    std::string_view name;
    InputEvent::Kind kind;
    std::size_t fieldCount; // after the verb
    std::string_view form;
};

// A new verb also needs a case in ParseFields, and an entry in HasFinger if its first field is a
// finger. fieldCount must cover the highest index ParseFields uses for that verb.
constexpr std::array<Verb, 5> kVerbs{{
    {"down", InputEvent::Kind::Down, 3, "T down FINGER X Y"},
    {"move", InputEvent::Kind::Move, 3, "T move FINGER X Y"},
    {"up", InputEvent::Kind::Up, 1, "T up FINGER"},
    {"accel", InputEvent::Kind::Accel, 3, "T accel AX AY AZ"},
    {"key", InputEvent::Kind::Key, 1, "T key NAME"},
}};

bool ParseFloat(std::string_view token, float& value) {
    double wide = 0.0;
    // The range is checked before narrowing: 1e39 is a finite double but too large for a float,
    // and converting it would be undefined.
    if (!ParseFinite(token, wide) || std::abs(wide) > std::numeric_limits<float>::max()) {
        return false;
    }
    value = static_cast<float>(wide);
    return true;
}

// Fills event from the fields after the verb; false when a field is not a number.
bool ParseFields(const Verb& verb, const std::vector<std::string_view>& fields, InputEvent& event) {
    switch (verb.kind) {
    case InputEvent::Kind::Down:
    case InputEvent::Kind::Move:
        // Field 0 is the finger, which ParseLine has already read, so in "0.5 down 0 100 200" the
        // position comes from fields 1 and 2.
        return ParseFloat(fields[1], event.position.x) && ParseFloat(fields[2], event.position.y);
    case InputEvent::Kind::Up:
        return true;
    case InputEvent::Kind::Accel:
        return ParseFloat(fields[0], event.acceleration.x) &&
               ParseFloat(fields[1], event.acceleration.y) &&
               ParseFloat(fields[2], event.acceleration.z);
    case InputEvent::Kind::Key:
        event.key = std::string(fields[0]);
        return true;
    }
    return false;
}

bool HasFinger(InputEvent::Kind kind) {
    return kind == InputEvent::Kind::Down || kind == InputEvent::Kind::Move ||
           kind == InputEvent::Kind::Up;
}

// The reason a line is bad, or empty when event now holds it.
std::string ParseLine(std::string_view line, InputEvent& event) {
    const std::vector<std::string_view> tokens = SplitBlanks(line);
    // tokens[0] relies on the caller passing only lines that are not empty after trimming.
    if (!ParseFinite(tokens[0], event.time)) {
        return "expected a time in seconds at the start";
    }
    if (event.time < 0.0) {
        return "expected a time of 0 or more";
    }
    // A line holding just a time has no tokens[1], so it is treated like an unknown verb.
    const auto verb = tokens.size() < 2
                          ? kVerbs.end()
                          : std::find_if(kVerbs.begin(), kVerbs.end(), [&](const Verb& candidate) {
                                return candidate.name == tokens[1];
                            });
    if (verb == kVerbs.end()) {
        return "expected down, move, up, accel or key after the time";
    }
    event.kind = verb->kind;
    const std::vector<std::string_view> fields(tokens.begin() + 2, tokens.end());
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "\"" + std::string(...).
    std::string form(1, '"');
    form.append(verb->form).push_back('"');
    // Must come before any field is indexed. "1 up 0 5" has two fields where up takes one, and
    // stops here.
    if (fields.size() != verb->fieldCount) {
        return "expected " + form;
    }
    // Finger ids are never negative: the game reads -1 as "no finger".
    if (HasFinger(verb->kind) && (!ParseWhole(fields[0], event.fingerId) || event.fingerId < 0)) {
        return "expected FINGER as a whole number 0 or more in " + form;
    }
    if (!ParseFields(*verb, fields, event)) {
        return "expected " + form;
    }
    return {};
}

} // namespace

InputScript ParseInputScript(std::string_view text, std::string_view name) {
    InputScript script;
    int lineNumber = 0;
    std::size_t lineStart = 0;
    // When the text ends in a newline, the last pass sees an empty line and skips it. Without a
    // final newline, lineEnd is the text size and lineStart then passes it, ending the loop.
    while (lineStart <= text.size()) {
        const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        ++lineNumber;
        // The comment is cut first, so blanks in front of it are trimmed too: "1 up 0  # lift"
        // becomes "1 up 0".
        line = TrimBlanks(line.substr(0, line.find('#')));
        if (line.empty()) {
            continue;
        }
        InputEvent event;
        const std::string reason = ParseLine(line, event);
        if (!reason.empty()) {
            script.events.clear();
            script.error = std::string(name) + ":" + std::to_string(lineNumber) + ": " + reason +
                           ", got " + QuotedLine(line);
            return script;
        }
        script.events.push_back(std::move(event));
    }
    // Events with equal times must keep their written order, or a finger's up could land before
    // its down.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.time < b.time; });
    return script;
}

InputScript LoadInputScript(const std::filesystem::path& path) {
    std::string text;
    InputScript script;
    if (!ReadScriptFile(path, text, script.error)) {
        return script;
    }
    return ParseInputScript(text, path.string());
}

} // namespace engine
