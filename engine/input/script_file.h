#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Scripts and recordings are read whole; a recording of a long session is a few MB.
inline constexpr std::size_t kMaxScriptBytes = 64 << 20;

// Reads the file at path into text. False, with error naming the path as given, when
// it cannot be read or is larger than kMaxScriptBytes.
bool ReadScriptFile(const std::filesystem::path& path, std::string& text, std::string& error);

// A line of a script as an error message quotes it: long ones are cut.
std::string QuotedLine(std::string_view line);

} // namespace engine
