/*
 * Random keeps one static generator, so each test seeds it first and then checks repeatability,
 * bounds and spread of the int and float Range overloads.
 */
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.h"

namespace engine {
namespace {

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
    const auto draws = [](std::uint64_t seed) {
        Random::Seed(seed);
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) {
            // Float and integer draws alternate to show that both overloads follow the seed.
            values.push_back(Random::Range(-1.0f, 1.0f));
            values.push_back(static_cast<float>(Random::Range(0, 1000)));
        }
        return values;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
}

TEST(RandomTest, IntegersRunFromTheLowBoundUpToButExcludingTheHighOne) {
    Random::Seed(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        seen.insert(Random::Range(-2, 3));
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(Random::Range(4, 4), 4);
    // An empty or reversed range returns the low bound.
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomTest, FloatsStayInTheClosedRangeAndSpreadOverIt) {
    Random::Seed(2);
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float value = Random::Range(0.25f, 0.75f);
        ASSERT_GE(value, 0.25f);
        ASSERT_LE(value, 0.75f);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    // The last 0.0001 of a 0.5 wide range should receive about 4 of 20000 draws; the fixed seed
    // keeps the outcome repeatable.
    EXPECT_LT(low, 0.2501f);
    EXPECT_GT(high, 0.7499f);
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

} // namespace
} // namespace engine
