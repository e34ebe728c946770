#include "engine/input/exact_number.h"

#include <array>
#include <charconv>

namespace engine {

std::string ExactNumber(double value) {
    // The longest shortest form of a double ("-2.2250738585072014e-308") fits easily.
    std::array<char, 32> text;
    char* end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return std::string(text.data(), end);
}

} // namespace engine
