#pragma once

#include <string>
#include <string_view>

namespace engine {

// The code points of UTF-8 text. A malformed or truncated sequence, an overlong form or
// a surrogate reads as one U+FFFD and decoding goes on after it.
std::u32string DecodeUtf8(std::string_view text);

} // namespace engine
