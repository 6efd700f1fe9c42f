/*
 * Checks how numbers become widget text: padding to a width, and rounding floats to 32-bit
 * integers.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "platform/widgets/NumberText.hpp"

using namespace platform;

// The minus takes one place of the width and stands after the zeros: -5 in six places is "0000-5".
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

// Halves go to the even neighbour, so 1.5 and 2.5 both give 2; values too large stop at the
// integer limits.
TEST(NumberText, RoundsHalfToEvenAndNonNumbersToZero) {
    constexpr float INF = std::numeric_limits<float>::infinity();
    struct Case {
        float in;
        int32_t out;
    } cases[] = {
        {0.5f, 0},   {1.5f, 2},          {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2},        {33.3333f, 33},
        {66.7f, 67}, {std::nanf(""), 0}, {INF, 0},  {-INF, 0},  {3e10f, INT32_MAX}, {-3e10f, INT32_MIN},
    };
    for (auto& c : cases) EXPECT_EQ(roundToInt(c.in), c.out) << c.in;
}
