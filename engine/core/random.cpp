#include "engine/core/random.h"

#include <random>

namespace engine {

namespace {

std::mt19937_64 generator{0};

} // namespace

void Random::Seed(std::uint64_t seed) {
    generator.seed(seed);
}

float Random::Range(float a, float b) {
    // 24 random bits give every float step in [0, 1] and reach both ends; the
    // standard distributions differ between libraries, this does not.
    constexpr std::uint64_t steps = (1u << 24) - 1u;
    const float unit = static_cast<float>(generator() >> 40) / static_cast<float>(steps);
    return a + (b - a) * unit;
}

int Random::Range(int a, int b) {
    if (b <= a) {
        return a;
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Reject the top partial block so every value is equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = generator();
    while (draw >= limit) {
        draw = generator();
    }
    return static_cast<int>(a + static_cast<std::int64_t>(draw % span));
}

} // namespace engine
