/*
 * Decodes in one pass: the lead byte fixes the sequence length and the smallest value that length
 * may encode, and each continuation byte adds six bits. The bytes E2 82 AC give 0x2, then 0x82,
 * then 0x20AC.
 */
#include "engine/ui/utf8.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t codepoint = 0;
        char32_t smallest = 0;
        if (lead < 0x80) {
            decoded.push_back(lead);
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codepoint = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codepoint = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codepoint = lead & 0x07;
            smallest = 0x10000;
        } else {
            // A stray continuation byte or a lead of 0xF8 and above costs one byte.
            decoded.push_back(kReplacement);
            ++i;
            continue;
        }
        int read = 1;
        while (read < length && i + read < text.size() &&
               IsContinuation(static_cast<unsigned char>(text[i + read]))) {
            codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[i + read]) & 0x3F);
            ++read;
        }
        const bool valid = read == length && codepoint >= smallest && codepoint <= 0x10FFFF &&
                           !(codepoint >= 0xD800 && codepoint <= 0xDFFF);
        decoded.push_back(valid ? codepoint : kReplacement);
        // Skips just the bytes read, so the byte that broke a sequence is decoded afresh: C3 41
        // gives U+FFFD and then A.
        i += read;
    }
    return decoded;
}

} // namespace engine
