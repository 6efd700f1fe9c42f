#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>

#include "platform/widgets/NumberText.hpp"
#include "platform/core/Random.hpp"

using namespace platform;

TEST(NumberText, PadsWithZerosCountingTheSignAndNeverCuts) {
    struct Case {
        int64_t value;
        int width;
        const char* text;
    } cases[] = {
        {7, 3, "007"}, {1234, 3, "1234"}, {120, 6, "000120"}, {-5, 6, "0000-5"}, {0, 6, "000000"}, {-123, 3, "-123"},
    };
    for (auto& c : cases) EXPECT_EQ(padNumber(c.value, c.width), c.text) << c.value;
}

TEST(NumberText, RoundsHalfToEvenAndNonNumbersToZero) {
    constexpr float INF = std::numeric_limits<float>::infinity();
    struct Case {
        float in;
        int32_t out;
    } cases[] = {
        {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {33.3333f, 33}, {66.7f, 67},
        {std::nanf(""), 0}, {INF, 0}, {-INF, 0}, {3e10f, INT32_MAX}, {-3e10f, INT32_MIN},
    };
    for (auto& c : cases) EXPECT_EQ(roundToInt(c.in), c.out) << c.in;
}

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
    EXPECT_EQ(r.range(4, 4), 4);
}

TEST(Random, FloatDrawsStayWithinBothEndsAndSwappedBoundsWork) {
    Random r(7);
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
