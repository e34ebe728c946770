/*
 * Reads a whole input script into memory in 4096-byte chunks under a size limit, and shortens a
 * script line for use in an error message. A failed read returns false with a message that begins
 * with the path.
 */
#include "engine/input/script_file.h"

#include <array>
#include <fstream>

namespace engine {

namespace {

constexpr std::size_t kQuotedLength = 80;

} // namespace

bool ReadScriptFile(const std::filesystem::path& path, std::string& text, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    std::array<char, 4096> chunk;
    // A directory opens but fails on the first read, which sets badbit.
    while (text.size() <= kMaxScriptBytes &&
           (file.read(chunk.data(), chunk.size()) || file.gcount() > 0)) {
        // The last read can fail at the end of the file and still deliver bytes, so gcount gives
        // the length to append.
        text.append(chunk.data(), static_cast<std::size_t>(file.gcount()));
    }
    if (!file.is_open() || file.bad()) {
        error = path.string() + ": cannot read the input script";
        return false;
    }
    if (text.size() > kMaxScriptBytes) {
        error = path.string() + ": the input script is larger than " +
                std::to_string(kMaxScriptBytes >> 20) + " MiB";
        return false;
    }
    return true;
}

std::string QuotedLine(std::string_view line) {
    std::string quoted(1, '"');
    quoted.append(line.substr(0, kQuotedLength));
    if (line.size() <= kQuotedLength) {
        return quoted.append(1, '"');
    }
    // A line of 100 bytes becomes its first 80, then ..." (100 characters).
    return quoted.append("...\" (").append(std::to_string(line.size())).append(" characters)");
}

} // namespace engine
