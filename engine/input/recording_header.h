#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

// What a recording is tied to: a replay needs the same seed, scene file and build.
struct RecordedSession {
    std::uint64_t seed = 0;
    std::string sceneHash; // ContentHash of the scene file
    std::string build;     // the game's build version, one word
};

// What a recorded input script says about its session, in the comment lines at its
// top ("# seed 7", "# scene 5c1f...", "# build 1a2b3c", "# screen 1920 1080") and its
// last line ("# events 120 frames 3600 checksum 9e3779b97f4a7c15"). A hand-written
// script has none of them.
struct RecordingHeader {
    std::optional<std::uint64_t> seed;
    std::optional<std::string> sceneHash;
    std::optional<std::string> build;
    std::optional<glm::vec2> screenSize;   // pixels, as the first recorded frame saw it
    std::optional<std::size_t> eventCount; // the events written, once the recording ended
    std::optional<long> frames;            // the frames recorded
    std::optional<std::uint64_t> checksum; // EventsChecksum of the event lines written
    std::uint64_t eventsChecksum = 0;      // of the event lines as read
    std::string error;                     // "name:line: expected ..., got ..."; empty on success

    bool Ok() const { return error.empty(); }
};

// The header lines of a recording, each ending in a newline.
std::string SessionLines(const RecordedSession& session);
std::string ScreenLine(glm::vec2 screenSize);
std::string EndLine(std::size_t eventCount, long frames, std::uint64_t checksum);

// A checksum of event lines, fed one line at a time (without its newline or the blanks
// around it), starting from kChecksumStart.
inline constexpr std::uint64_t kChecksumStart = 14695981039346656037u;
std::uint64_t EventsChecksum(std::uint64_t sum, std::string_view line);
// A hash of a file's first kMaxScriptBytes or so as hexadecimal digits; empty when it
// cannot be read.
std::string ContentHash(const std::filesystem::path& path);

// Reads the leading comment lines of a script and its last line; the events are left
// to ParseInputScript. name is used in error messages.
RecordingHeader ParseRecordingHeader(std::string_view text, std::string_view name);
// Empty when the recording ended properly and its events are the ones it wrote (as many
// as were parsed from it, with its checksum); otherwise why it is cut short or damaged.
std::string CheckRecordingComplete(const RecordingHeader& header, std::size_t parsedEvents,
                                   std::string_view name);
// Empty when the recording was made with this scene file and this build; otherwise
// which of them differs.
std::string CheckRecordingSession(const RecordingHeader& header, const RecordedSession& session,
                                  std::string_view name);
// Errors name the path as given.
RecordingHeader ReadRecordingHeader(const std::filesystem::path& path);

} // namespace engine
