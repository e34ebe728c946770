#include "engine/input/script_tokens.h"

#include <cmath>

namespace engine {

namespace {

constexpr std::string_view kBlanks = " \t\r\v\f";

} // namespace

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::vector<std::string_view> SplitBlanks(std::string_view text) {
    std::vector<std::string_view> tokens;
    std::size_t at = text.find_first_not_of(kBlanks);
    while (at != std::string_view::npos) {
        const std::size_t end = text.find_first_of(kBlanks, at);
        tokens.push_back(text.substr(at, end == std::string_view::npos ? end : end - at));
        at = text.find_first_not_of(kBlanks, end);
    }
    return tokens;
}

bool ParseFinite(std::string_view token, double& value) {
    return ParseWhole(token, value) && std::isfinite(value);
}

} // namespace engine
