#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "platform/diag/ShortestFloat.hpp"

using namespace platform;

namespace {

float fromBits(uint32_t bits) { return std::bit_cast<float>(bits); }

std::string shortest(float v) {
    char buf[SHORTEST_ROOM];
    char* end = writeShortest(buf, v);
    return std::string(buf, end);
}

}  // namespace

TEST(ShortestFloat, WritesTheLibrarysTextForEdgeCases) {
    struct Case {
        float v;
        const char* text;
    } cases[] = {
        // Zeros and the ends of the range.
        {0.f, "0"},
        {-0.f, "-0"},
        {fromBits(0x00000001), "1e-45"},  // smallest subnormal: one digit is enough
        {-fromBits(0x00000001), "-1e-45"},
        {fromBits(0x007fffff), "1.1754942e-38"},  // largest subnormal
        {fromBits(0x00800000), "1.1754944e-38"},  // smallest normal
        {-fromBits(0x00800000), "-1.1754944e-38"},
        {fromBits(0x7f7fffff), "3.4028235e+38"},
        {-fromBits(0x7f7fffff), "-3.4028235e+38"},
        // Whole numbers under 10^5 come out as their digits; the first past them does not.
        {3.f, "3"},
        {-1.f, "-1"},
        {65536.f, "65536"},
        {-12345.f, "-12345"},
        {99999.f, "99999"},
        {2.5f, "2.5"},
        // Fixed against scientific: fixed wins ties.
        {10000.f, "10000"},
        {100000.f, "1e+05"},
        {1200000.f, "1200000"},
        {12000000.f, "1.2e+07"},
        {123400000.f, "123400000"},
        {1.234e9f, "1.234e+09"},
        {0.001f, "0.001"},
        {1e-4f, "1e-04"},
        {0.0001234f, "0.0001234"},
        {1.234e-5f, "1.234e-05"},
        {1e-5f, "1e-05"},
        {1e7f, "1e+07"},
        {9999999.f, "9999999"},
        {1e38f, "1e+38"},
        {1e-38f, "1e-38"},
        // Powers of two; a whole number in fixed form is the float's exact value.
        {0.5f, "0.5"},
        {0.0009765625f, "0.0009765625"},
        {fromBits(0x35800000), "9.536743e-07"},
        {16777216.f, "16777216"},
        {1073741824.f, "1073741824"},
        {8589934592.f, "8589934592"},
        {fromBits(0x6c800000), "1.2379401e+27"},
        {123456790000.f, "123456790528"},
        {1.2345678e9f, "1234567808"},
        // Nine digits, and a point among them.
        {fromBits(0x03abba8f), "1.00933085e-36"},
        {1234567.5f, "1234567.5"},
        {999999.94f, "999999.94"},
        // Two nearest candidates equally far: the even one.
        {fromBits(0x39800000), "0.00024414062"},
        {fromBits(0x3ac00000), "0.0014648438"},
        // A decimal exactly on the interval's end: kept for an even mantissa, not for an odd one.
        {fromBits(0x4e802666), "1.075e+09"},
        {fromBits(0x55002665), "8.806399e+12"},
        // What a trace writes.
        {1.f, "1"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {1.f / 3, "0.33333334"},
        {0.0062499996f, "0.0062499996"},
        {0.17374988f, "0.17374988"},
        {67.498886f, "67.498886"},
        {-1.601384f, "-1.601384"},
        // Not numbers at all, as the library writes them.
        {fromBits(0x7f800000), "inf"},
        {fromBits(0xff800000), "-inf"},
        {fromBits(0x7fc00000), "nan"},
        {fromBits(0xff800001), "-nan"},
    };
    for (const Case& c : cases) EXPECT_EQ(shortest(c.v), c.text) << std::bit_cast<uint32_t>(c.v);
}

// Every 2039th bit pattern (an odd stride, so both signs, every exponent and
// mantissas of both parities come up), against the library, and never a byte
// written past the room the caller gives.
TEST(ShortestFloat, MatchesToCharsAcrossTheBitPatterns) {
    constexpr uint64_t STRIDE = 2039;
    int compared = 0;
    for (uint64_t b = 0; b < (uint64_t{1} << 32); b += STRIDE) {
        uint32_t bits = static_cast<uint32_t>(b);
        float v = fromBits(bits);
        char want[32];
        char* wantEnd = std::to_chars(want, want + sizeof want, v).ptr;
        char got[32];
        std::memset(got, '#', sizeof got);
        char* gotEnd = writeShortest(got, v);
        ASSERT_EQ(std::string(got, gotEnd), std::string(want, wantEnd)) << std::hex << bits;
        ASSERT_EQ(std::string(got + SHORTEST_ROOM, got + 32), std::string(32 - SHORTEST_ROOM, '#')) << std::hex << bits;
        ++compared;
    }
    EXPECT_GT(compared, 2000000);
}
