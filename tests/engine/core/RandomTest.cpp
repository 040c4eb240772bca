/*
 * Checks the seeded random generator: equal seeds repeat a sequence, and ranges respect and reach
 * their bounds. Each range test seeds first, so its draws are the same on each run.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using engine::Random;

namespace {

constexpr int kDraws = 20000;

// Mixes all three kinds of draw, so the comparison also covers how they share one sequence.
std::vector<float> Draws(uint64_t seed) {
    Random::Seed(seed);
    std::vector<float> out;
    for (int i = 0; i < 10; ++i) {
        out.push_back(Random::Value());
        out.push_back(static_cast<float>(Random::Range(0, 1000)));
        out.push_back(Random::Range(-5.0f, 5.0f));
    }
    return out;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_NE(Draws(42), Draws(43));
}

TEST(RandomTest, IntRangeCoversMinToJustBelowMax) {
    struct Case {
        int min, max;
    };
    for (Case c : {Case{0, 2}, Case{-3, 3}, Case{5, 6}, Case{-10, -7}}) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max);
        Random::Seed(7);
        // One flag per allowed value, offset by the minimum: for -3..3 a draw of -3 sets flag 0
        // and a draw of 2 sets flag 5.
        std::vector<bool> seen(static_cast<size_t>(c.max - c.min), false);
        for (int i = 0; i < kDraws; ++i) {
            int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen[static_cast<size_t>(v - c.min)] = true;
        }
        EXPECT_EQ(seen, std::vector<bool>(seen.size(), true));
    }
    for (int i = 0; i < kDraws; ++i) {
        // The width of this range does not fit in an int.
        int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
    // An empty or reversed range gives back the minimum.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, 1), 4);
}

TEST(RandomTest, FloatRangeStaysWithinItsBounds) {
    struct Case {
        float min, max;
    };
    for (Case c : {Case{0, 1}, Case{-5, 5}, Case{0.1f, 0.3f}, Case{100, 100.5f}, Case{-1e6f, 1e6f},
                   Case{2, 2}}) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max);
        Random::Seed(11);
        // Start at the opposite ends, so the first draw replaces both.
        float low = c.max, high = c.min;
        for (int i = 0; i < kDraws; ++i) {
            float v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        // For -5..5 the lowest draw must come within 0.1 of -5. The 2..2 case allows no distance
        // at all.
        EXPECT_LE(low - c.min, (c.max - c.min) * 0.01f) << "draws reach down to the minimum";
        EXPECT_GE(high - c.min, (c.max - c.min) * 0.99f) << "and up to the maximum";
    }
}

}  // namespace
