/*
 * Checks that integer draws stay in the half-open range and that reseeding with 42 replays the
 * same 2000 values.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"

using engine::Random;

TEST(Random, IntegerRangeExcludesUpperBoundAndRepeatsForASeed) {
    Random::InitState(42);
    std::vector<int> first;
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        first.push_back(v);
    }
    EXPECT_TRUE(sawLow);
    Random::InitState(42);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(Random::Range(0, 3), first[i]);
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}
