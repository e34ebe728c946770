/*
 * Writes and reads the comment lines that tie an input recording to its session and show that it
 * is whole. The header comments before the first event carry seed, scene, build and screen; the
 * last line carries the event count, frame count and checksum. Parsing recomputes the checksum
 * from the event lines but does not compare it. Callers pass the parsed header to
 * CheckRecordingComplete and CheckRecordingSession, which return an empty string when all agrees
 * and a message otherwise.
 */
#include "engine/input/recording_header.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/input/exact_number.h"
#include "engine/input/script_file.h"
#include "engine/input/script_tokens.h"

namespace engine {

namespace {

constexpr std::string_view kSeed = "seed";
constexpr std::string_view kScene = "scene";
constexpr std::string_view kBuild = "build";
constexpr std::string_view kScreen = "screen";
constexpr std::string_view kEvents = "events";
constexpr std::string_view kFrames = "frames";
constexpr std::string_view kChecksum = "checksum";
// As the game's own screen sizes: larger would be no screen a frame can be drawn at.
constexpr double kLargestSide = 16384.0;

std::string Hex(std::uint64_t value) {
    // Sixteen digits and the terminating zero; the padding keeps every value the same width.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

bool ParseHex(std::string_view token, std::uint64_t& value) {
    const char* end = token.data() + token.size();
    const auto [last, error] = std::from_chars(token.data(), end, value, 16);
    // The whole token must be digits: "12g" stops at the g and "0x1f" at the x, so both are
    // refused, as is a value beyond 64 bits.
    return !token.empty() && error == std::errc{} && last == end;
}

bool ParseSize(std::string_view token, float& value) {
    double wide = 0.0;
    // The range is checked on the double, before narrowing; value is left untouched on refusal.
    if (!ParseFinite(token, wide) || wide <= 0.0 || wide > kLargestSide) {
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
    if (words[0] == kSeed) {
        // Parsed into a local so that a bad line leaves the header unchanged. A repeated line
        // before the events replaces the earlier value.
        std::uint64_t seed = 0;
        if (words.size() != 2 || !ParseWhole(words[1], seed)) {
            return "expected \"# seed N\" with N a whole number 0 or more";
        }
        header.seed = seed;
    } else if (words[0] == kScene || words[0] == kBuild) {
        if (words.size() != 2) {
            return "expected \"# " + std::string(words[0]) + " NAME\" with one word";
        }
        (words[0] == kScene ? header.sceneHash : header.build) = std::string(words[1]);
    } else if (words[0] == kScreen) {
        glm::vec2 size{0.0f};
        if (words.size() != 3 || !ParseSize(words[1], size.x) || !ParseSize(words[2], size.y)) {
            return "expected \"# screen WIDTH HEIGHT\" in pixels above 0, up to 16384";
        }
        header.screenSize = size;
    } else if (words[0] == kEvents) {
        std::size_t count = 0;
        long frames = 0;
        std::uint64_t checksum = 0;
        // The word count is tested first, so the indexing after it stays in range. frames is
        // signed, hence its own test against negative numbers.
        if (words.size() != 6 || !ParseWhole(words[1], count) || words[2] != kFrames ||
            !ParseWhole(words[3], frames) || frames < 0 || words[4] != kChecksum ||
            !ParseHex(words[5], checksum)) {
            return "expected \"# events N frames F checksum HEX\" with N and F whole numbers 0 "
                   "or more";
        }
        header.eventCount = count;
        header.frames = frames;
        header.checksum = checksum;
    }
    return {};
}

// The words of a comment line after its "#"; "#seed 7" and "# seed 7" read alike.
std::vector<std::string_view> CommentWords(std::string_view line) {
    // The line must start with "#". "# seed 7" splits into "#", "seed", "7" and its emptied first
    // word is dropped; "#seed 7" just loses the sign. A lone "#" gives no words, which callers
    // must allow for.
    std::vector<std::string_view> words = SplitBlanks(line);
    words[0].remove_prefix(1);
    if (words[0].empty()) {
        words.erase(words.begin());
    }
    return words;
}

RecordingHeader Failed(std::string_view name, int lineNumber, const std::string& reason,
                       std::string_view line) {
    // Starts from a fresh header, so values read before the bad line are not handed out beside the
    // error.
    RecordingHeader failed;
    failed.error = std::string(name) + ":" + std::to_string(lineNumber) + ": " + reason + ", got " +
                   QuotedLine(line);
    return failed;
}

} // namespace

// The scene hash and build must each be one word, not empty and without blanks, or ParseComment
// will refuse the line. Each of the three lines ends with a newline, unlike those of ScreenLine
// and EndLine.
std::string SessionLines(const RecordedSession& session) {
    return "# " + std::string(kSeed) + " " + std::to_string(session.seed) + "\n# " +
           std::string(kScene) + " " + session.sceneHash + "\n# " + std::string(kBuild) + " " +
           session.build + "\n";
}

std::string ScreenLine(glm::vec2 screenSize) {
    return "# " + std::string(kScreen) + " " + ExactNumber(screenSize.x) + " " +
           ExactNumber(screenSize.y);
}

// The word order must match what ParseComment expects: count, frames, then checksum, each number
// after its own keyword.
std::string EndLine(std::size_t eventCount, long frames, std::uint64_t checksum) {
    return "# " + std::string(kEvents) + " " + std::to_string(eventCount) + " " +
           std::string(kFrames) + " " + std::to_string(frames) + " " + std::string(kChecksum) +
           " " + Hex(checksum);
}

// FNV-1a, 64 bits, with a newline after each line.
std::uint64_t EventsChecksum(std::uint64_t sum, std::string_view line) {
    constexpr std::uint64_t kPrime = 1099511628211u;
    for (const char c : line) {
        // Without the cast, bytes above 127 would be sign-extended where char is signed, and the
        // sum would differ between platforms. The multiplication is meant to wrap at 64 bits.
        sum = (sum ^ static_cast<unsigned char>(c)) * kPrime;
    }
    // The newline keeps line breaks significant: "ab", "c" and "a", "bc" give different sums.
    return (sum ^ static_cast<unsigned char>('\n')) * kPrime;
}

std::string ContentHash(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // An empty result means the file could not be opened; an empty file still gives sixteen
        // digits.
        return {};
    }
    std::uint64_t sum = kChecksumStart;
    // The buffer size is part of the hash, because EventsChecksum adds a newline after each block.
    // A file of 100000 bytes is hashed as blocks of 65536 and 34464 bytes, so another size would
    // change the hashes of larger files and no longer match those in existing recordings.
    char buffer[1 << 16];
    // A device without end is no scene file: the bytes past a script's bound tell nothing.
    for (std::size_t read = 0;
         read <= kMaxScriptBytes && (file.read(buffer, sizeof buffer) || file.gcount() > 0);
         read += sizeof buffer) {
        sum =
            EventsChecksum(sum, std::string_view(buffer, static_cast<std::size_t>(file.gcount())));
    }
    return Hex(sum);
}

RecordingHeader ParseRecordingHeader(std::string_view text, std::string_view name) {
    RecordingHeader header;
    header.eventsChecksum = kChecksumStart;
    int lineNumber = 0;
    int lastLineNumber = 0;
    std::string_view lastLine;
    bool inHeader = true;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        // A last line without a newline ends at the end of the text; lineStart then passes the
        // size and the loop stops.
        const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        ++lineNumber;
        const std::string_view trimmed = TrimBlanks(line);
        if (trimmed.empty()) {
            continue;
        }
        lastLine = trimmed;
        lastLineNumber = lineNumber;
        if (trimmed.front() != '#') {
            inHeader = false; // the events begin
            // Summed in trimmed form, without comments and blank lines, so the writer must feed
            // EventsChecksum the same trimmed event lines in the same order.
            header.eventsChecksum = EventsChecksum(header.eventsChecksum, trimmed);
        }
        // From the first event on, comments are skipped too: a "# seed" line further down changes
        // nothing.
        if (!inHeader) {
            continue;
        }
        const std::vector<std::string_view> words = CommentWords(trimmed);
        if (!words.empty() && words[0] == kEvents) {
            continue; // only the last line ends a recording
        }
        const std::string reason = ParseComment(words, header);
        if (!reason.empty()) {
            return Failed(name, lineNumber, reason, line);
        }
    }
    // Only the last line that is not blank counts. If a recording is cut off, or anything but
    // blank lines follows its end line, eventCount stays empty and CheckRecordingComplete reports
    // it.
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
    // The checks run from coarse to fine, so a missing end line is reported as such and not as a
    // wrong count or checksum.
    if (!header.eventCount) {
        return std::string(name) + ": the recording is cut short: it does not end with \"# " +
               std::string(kEvents) + " N frames F checksum HEX\"";
    }
    // If the end line says 120 and the caller parsed 118 events, the message names both numbers.
    // The frame count is not checked here.
    if (*header.eventCount != parsedEvents) {
        return std::string(name) + ": the recording is damaged: it says " +
               std::to_string(*header.eventCount) + " events and holds " +
               std::to_string(parsedEvents);
    }
    if (header.checksum != header.eventsChecksum) {
        return std::string(name) +
               ": the recording is damaged: its events are not the ones its checksum was made of";
    }
    return {};
}

std::string CheckRecordingSession(const RecordingHeader& header, const RecordedSession& session,
                                  std::string_view name) {
    const std::pair<const std::optional<std::string>*, const std::string*> ties[] = {
        {&header.sceneHash, &session.sceneHash}, {&header.build, &session.build}};
    for (const auto& [recorded, actual] : ties) {
        // An absent optional differs from every string, so a recording without a scene or build
        // line is refused as "none named". The scene is compared first and is the one reported
        // when both differ.
        if (*recorded != *actual) {
            // The pointer's identity tells which pair this is, so the table needs no label.
            const char* what = recorded == &header.sceneHash ? "scene file" : "build";
            return std::string(name) + ": the recording was made with another " + what + " (" +
                   recorded->value_or("none named") + ", this one is " + *actual +
                   "): it would not play the same";
        }
    }
    return {};
}

RecordingHeader ReadRecordingHeader(const std::filesystem::path& path) {
    std::string text;
    RecordingHeader header;
    // On failure the reader's message is already in header.error and the other fields keep their
    // defaults.
    if (!ReadScriptFile(path, text, header.error)) {
        return header;
    }
    // Success here means only that the header lines are well formed; a recording cut short still
    // parses without an error.
    return ParseRecordingHeader(text, path.string());
}

} // namespace engine
