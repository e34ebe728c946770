#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

// What a recorded input script says about its session, in the comment lines at its
// top ("# seed 7", "# screen 1920 1080") and its last line ("# events 120"). A
// hand-written script has none of them.
struct RecordingHeader {
    std::optional<std::uint64_t> seed;
    std::optional<glm::vec2> screenSize;   // pixels, as the first recorded frame saw it
    std::optional<std::size_t> eventCount; // the events written, once the recording ended
    std::string error;                     // "name:line: expected ..., got ..."; empty on success

    bool Ok() const { return error.empty(); }
};

std::string SeedLine(std::uint64_t seed);
std::string ScreenLine(glm::vec2 screenSize);
std::string EventsLine(std::size_t eventCount);

// Reads the leading comment lines of a script and its last line; the events are left
// to ParseInputScript. name is used in error messages.
RecordingHeader ParseRecordingHeader(std::string_view text, std::string_view name);
// Empty when the recording ended properly with as many events as were parsed from it;
// otherwise why it is cut short.
std::string CheckRecordingComplete(const RecordingHeader& header, std::size_t parsedEvents,
                                   std::string_view name);
// Errors name the path as given.
RecordingHeader ReadRecordingHeader(const std::filesystem::path& path);

} // namespace engine
