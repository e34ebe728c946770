#include "engine/input/recording_header.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <vector>

#include "engine/input/exact_number.h"
#include "engine/input/script_tokens.h"

namespace engine {

namespace {

constexpr std::string_view kSeed = "seed";
constexpr std::string_view kScreen = "screen";

bool ParseSize(std::string_view token, float& value) {
    double wide = 0.0;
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
    if (words[0] == kSeed) {
        std::uint64_t seed = 0;
        if (words.size() != 2 || !ParseWhole(words[1], seed)) {
            return "expected \"# seed N\" with N a whole number 0 or more";
        }
        header.seed = seed;
    } else if (words[0] == kScreen) {
        glm::vec2 size{0.0f};
        if (words.size() != 3 || !ParseSize(words[1], size.x) || !ParseSize(words[2], size.y)) {
            return "expected \"# screen WIDTH HEIGHT\" in pixels above 0";
        }
        header.screenSize = size;
    }
    return {};
}

} // namespace

std::string SeedLine(std::uint64_t seed) {
    return "# " + std::string(kSeed) + " " + std::to_string(seed);
}

std::string ScreenLine(glm::vec2 screenSize) {
    return "# " + std::string(kScreen) + " " + ExactNumber(screenSize.x) + " " +
           ExactNumber(screenSize.y);
}

RecordingHeader ParseRecordingHeader(std::string_view text, std::string_view name) {
    RecordingHeader header;
    int lineNumber = 0;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        ++lineNumber;
        std::vector<std::string_view> words = SplitBlanks(line);
        if (words.empty()) {
            continue;
        }
        if (words[0].front() != '#') {
            break; // the events begin
        }
        // "#seed 7" and "# seed 7" read alike.
        words[0].remove_prefix(1);
        if (words[0].empty()) {
            words.erase(words.begin());
        }
        const std::string reason = ParseComment(words, header);
        if (!reason.empty()) {
            RecordingHeader failed;
            failed.error = std::string(name) + ":" + std::to_string(lineNumber) + ": " + reason +
                           ", got \"" + std::string(line) + "\"";
            return failed;
        }
    }
    return header;
}

RecordingHeader ReadRecordingHeader(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::string text;
    std::string line;
    // Only the leading comments matter; stop at the first event line.
    while (std::getline(file, line)) {
        text += line;
        text += '\n';
        const std::string_view trimmed = TrimBlanks(line);
        if (!trimmed.empty() && trimmed.front() != '#') {
            break;
        }
    }
    if (!file.is_open() || file.bad()) {
        RecordingHeader failed;
        failed.error = path.string() + ": cannot read the input script";
        return failed;
    }
    return ParseRecordingHeader(text, path.string());
}

} // namespace engine
