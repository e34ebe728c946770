/*
 * Vets an address by returning the reason for the first test it fails, in the order empty, bytes,
 * scheme, host, and separately turns text into printable ASCII for logs. Both paths share one byte
 * test that excludes the space, which the log path lets back in.
 */
#include "engine/core/web_address.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace engine {

namespace {

bool IsPrintableAscii(char c) {
    // Where char is signed, byte 0xC3 would be negative; the cast makes it 195, which fails the
    // upper bound.
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte < 0x7f;
}

// Only text is folded to lower case, so prefix must already be lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == lower;
           });
}

} // namespace

WebAddressCheck CheckWebAddress(std::string_view address) {
    if (address.empty()) {
        return {false, "the address is empty"};
    }
    if (!std::all_of(address.begin(), address.end(), IsPrintableAscii)) {
        return {false, "the address holds a space, a control character or a non-ASCII byte"};
    }
    std::size_t schemeLength = 0;
    for (std::string_view scheme : {"http://", "https://"}) {
        if (StartsWithNoCase(address, scheme)) {
            schemeLength = scheme.size();
        }
    }
    if (schemeLength == 0) {
        return {false, "only http:// and https:// addresses are opened"};
    }
    const std::string_view rest = address.substr(schemeLength);
    if (rest.empty() || rest.find_first_of("/?#") == 0) {
        return {false, "the address names no host"};
    }
    return {true, {}};
}

std::string EscapedForLog(std::string_view address) {
    std::string escaped;
    for (char c : address) {
        if (IsPrintableAscii(c) || c == ' ') {
            escaped += c;
        } else {
            // Holds a backslash, "x", two hex digits and the terminating null.
            std::array<char, 5> hex{};
            std::snprintf(hex.data(), hex.size(), "\\x%02X", static_cast<unsigned char>(c));
            escaped += hex.data();
        }
    }
    return escaped;
}

} // namespace engine
