#pragma once

#include <cstdint>

namespace engine {

// The one generator behind every random draw of the game, so a seed fixes a match.
class Random {
public:
    static void Seed(std::uint64_t seed);
    // Uniform in the closed range [a, b].
    static float Range(float a, float b);
    // Uniform from a up to, not including, b; a when b <= a.
    static int Range(int a, int b);
};

} // namespace engine
