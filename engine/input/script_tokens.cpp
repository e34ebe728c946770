#include "engine/input/script_tokens.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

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

#ifdef __EMSCRIPTEN__
namespace {

// True for from_chars's own decimal form: an optional minus, digits with an optional
// point, an optional exponent. strtod also takes blanks, a plus, hex and more.
bool IsDecimal(std::string_view token) {
    std::size_t at = token.starts_with('-') ? 1 : 0;
    const auto digits = [&] {
        const std::size_t from = at;
        while (at < token.size() && std::isdigit(static_cast<unsigned char>(token[at]))) {
            ++at;
        }
        return at - from;
    };
    std::size_t mantissa = digits();
    if (at < token.size() && token[at] == '.') {
        ++at;
        mantissa += digits();
    }
    if (mantissa == 0) {
        return false;
    }
    if (at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
        ++at;
        if (at < token.size() && (token[at] == '+' || token[at] == '-')) {
            ++at;
        }
        if (digits() == 0) {
            return false;
        }
    }
    return at == token.size();
}

} // namespace

// Emscripten's C++ library has no from_chars for floating point; the C library reads
// the same numbers once they have from_chars's form.
bool ParseFinite(std::string_view token, double& value) {
    if (!IsDecimal(token)) {
        return false;
    }
    const std::string text(token);
    errno = 0;
    value = std::strtod(text.c_str(), nullptr);
    return errno == 0 && std::isfinite(value);
}
#else
bool ParseFinite(std::string_view token, double& value) {
    return ParseWhole(token, value) && std::isfinite(value);
}
#endif

} // namespace engine
