/*
 * Pins down how random draws treat their bounds and seeds: whole numbers leave out the high end,
 * floats may touch both ends and take them in either order, and equal seeds replay equal
 * sequences.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

#include "platform/core/Random.hpp"

using namespace platform;

TEST(Random, IntegerDrawsIncludeTheLowEndOnly) {
    Random r(7);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        int32_t v = r.range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 3u);
    // An empty span gives back its low end.
    EXPECT_EQ(r.range(4, 4), 4);
}

TEST(Random, FloatDrawsStayWithinBothEndsAndSwappedBoundsWork) {
    Random r(7);
    // Start beyond the opposite ends, so the first draw replaces both.
    float lo = 10, hi = -10;
    for (int i = 0; i < 5000; ++i) {
        float v = r.range(3.f, -1.f);
        ASSERT_GE(v, -1.f);
        ASSERT_LE(v, 3.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, -0.99f);
    EXPECT_GT(hi, 2.99f);
    EXPECT_EQ(r.range(1.25f, 1.25f), 1.25f);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
}
