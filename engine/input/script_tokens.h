#pragma once

#include <charconv>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine {

// Words of an input-script line: separated by blanks (spaces, tabs, CR, VT, FF).
std::string_view TrimBlanks(std::string_view text);
std::vector<std::string_view> SplitBlanks(std::string_view text);

// True when the whole token is a number of this type.
template <class Number> bool ParseWhole(std::string_view token, Number& value) {
    const char* end = token.data() + token.size();
    const auto [stop, error] = std::from_chars(token.data(), end, value);
    return error == std::errc{} && stop == end;
}

// As ParseWhole, and refuses infinities and NaN: they would poison sorting and every
// position they reach.
bool ParseFinite(std::string_view token, double& value);

} // namespace engine
