/*
 * Writes and reads the comment lines that frame a recording, using the same keywords both ways.
 * Parsing is a single pass that takes the seed and screen size from comments before the first
 * event, but the event count only from the last line that is not blank. A recording that stopped
 * early therefore yields no count. The completeness check then compares the count with the number
 * of events the caller parsed.
 */
#include "engine/input/recording_header.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/input/exact_number.h"
#include "engine/input/script_file.h"
#include "engine/input/script_tokens.h"

namespace engine {

namespace {

constexpr std::string_view kSeed = "seed";
constexpr std::string_view kScreen = "screen";
constexpr std::string_view kEvents = "events";

bool ParseSize(std::string_view token, float& value) {
    double wide = 0.0;
    // Besides refusing sizes of 0 or less, the upper bound keeps the value well within float range
    // for the cast below.
    if (!ParseFinite(token, wide) || wide <= 0.0 || wide > 1e9) {
        return false;
    }
    value = static_cast<float>(wide);
    return true;
}

// The reason a header line is bad, or empty; lines of other comments are skipped.
std::string ParseComment(const std::vector<std::string_view>& words, RecordingHeader& header) {
    if (words.empty()) {
        return {};
    }
    // The word count is tested before words[1] is read. A first word that matches no keyword falls
    // through all the branches and counts as an ordinary comment; a repeated setting overwrites
    // the earlier one.
    if (words[0] == kSeed) {
        std::uint64_t seed = 0;
        if (words.size() != 2 || !ParseWhole(words[1], seed)) {
            return "expected \"# seed N\" with N a whole number 0 or more";
        }
        header.seed = seed;
    } else if (words[0] == kScreen) {
        // Both numbers go into a local first, so the header never holds a size with only its width
        // read.
        glm::vec2 size{0.0f};
        if (words.size() != 3 || !ParseSize(words[1], size.x) || !ParseSize(words[2], size.y)) {
            return "expected \"# screen WIDTH HEIGHT\" in pixels above 0";
        }
        header.screenSize = size;
    } else if (words[0] == kEvents) {
        std::size_t count = 0;
        if (words.size() != 2 || !ParseWhole(words[1], count)) {
            return "expected \"# events N\" with N a whole number 0 or more";
        }
        header.eventCount = count;
    }
    return {};
}

// The words of a comment line after its "#"; "#seed 7" and "# seed 7" read alike.
std::vector<std::string_view> CommentWords(std::string_view line) {
    // The line must start with "#". "# seed 7" splits into "#", "seed", "7", and its first word
    // becomes empty and is dropped; "#seed 7" just loses the "#". A bare "#" gives no words.
    std::vector<std::string_view> words = SplitBlanks(line);
    words[0].remove_prefix(1);
    if (words[0].empty()) {
        words.erase(words.begin());
    }
    return words;
}

RecordingHeader Failed(std::string_view name, int lineNumber, const std::string& reason,
                       std::string_view line) {
    // Starts from a fresh header, so settings read from earlier lines are not returned along with
    // an error.
    RecordingHeader failed;
    failed.error = std::string(name) + ":" + std::to_string(lineNumber) + ": " + reason + ", got " +
                   QuotedLine(line);
    return failed;
}

} // namespace

std::string SeedLine(std::uint64_t seed) {
    return "# " + std::string(kSeed) + " " + std::to_string(seed);
}

std::string ScreenLine(glm::vec2 screenSize) {
    return "# " + std::string(kScreen) + " " + ExactNumber(screenSize.x) + " " +
           ExactNumber(screenSize.y);
}

std::string EventsLine(std::size_t eventCount) {
    return "# " + std::string(kEvents) + " " + std::to_string(eventCount);
}

RecordingHeader ParseRecordingHeader(std::string_view text, std::string_view name) {
    RecordingHeader header;
    int lineNumber = 0;
    int lastLineNumber = 0;
    std::string_view lastLine;
    bool inHeader = true;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        ++lineNumber;
        const std::string_view trimmed = TrimBlanks(line);
        if (trimmed.empty()) {
            continue;
        }
        // Noted before the header test, so the last line is tracked through the events as well.
        lastLine = trimmed;
        lastLineNumber = lineNumber;
        if (trimmed.front() != '#') {
            // Never set back to true, so a comment between events is not read as a setting.
            inHeader = false; // the events begin
        }
        if (!inHeader) {
            continue;
        }
        const std::vector<std::string_view> words = CommentWords(trimmed);
        // In a recording without events the count line is still part of the leading comments. For
        // "# seed 7" followed by "# events 0", the second line is passed over here and read after
        // the loop, giving a count of 0.
        if (!words.empty() && words[0] == kEvents) {
            continue; // only the last line ends a recording
        }
        const std::string reason = ParseComment(words, header);
        if (!reason.empty()) {
            return Failed(name, lineNumber, reason, line);
        }
    }
    // The last line is empty when the text has no content. If it is an event such as "2.5 up 0",
    // eventCount stays unset and no error is raised here.
    if (!lastLine.empty() && lastLine.front() == '#') {
        const std::vector<std::string_view> words = CommentWords(lastLine);
        if (!words.empty() && words[0] == kEvents) {
            const std::string reason = ParseComment(words, header);
            if (!reason.empty()) {
                return Failed(name, lastLineNumber, reason, lastLine);
            }
        }
    }
    return header;
}

std::string CheckRecordingComplete(const RecordingHeader& header, std::size_t parsedEvents,
                                   std::string_view name) {
    // Tests whether a count is present, not its value, so a recorded count of 0 goes on to the
    // comparison.
    if (!header.eventCount) {
        return std::string(name) + ": the recording is cut short: it does not end with \"# " +
               std::string(kEvents) + " N\"";
    }
    // With "# events 120" and 119 parsed events, the recording is reported as damaged rather than
    // cut short.
    if (*header.eventCount != parsedEvents) {
        return std::string(name) + ": the recording is damaged: it says " +
               std::to_string(*header.eventCount) + " events and holds " +
               std::to_string(parsedEvents);
    }
    return {};
}

RecordingHeader ReadRecordingHeader(const std::filesystem::path& path) {
    std::string text;
    RecordingHeader header;
    // A failed read leaves its message in header.error, so the header returned is already marked
    // as not Ok.
    if (!ReadScriptFile(path, text, header.error)) {
        return header;
    }
    return ParseRecordingHeader(text, path.string());
}

} // namespace engine
