// The digits come from Schubfach (R. Giulietti, "The Schubfach way to render
// doubles"): the float's rounding interval is scaled by one 64-bit power of
// ten, and at most four whole numbers near it are tested; no loop, no
// bignum. The text is then laid out as std::to_chars lays it out: fixed
// unless scientific is shorter, and a whole number in fixed notation is the
// float's exact value ("123456790528", not "123456790000").
#include "platform/diag/ShortestFloat.hpp"

#include <bit>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

__extension__ typedef unsigned __int128 u128;

static_assert(std::endian::native == std::endian::little, "digits are laid out as little-endian words");

// floor(e log10 2), floor(e log10 2 + log10 3/4) and floor(e log2 10), exact
// over a float's exponents.
constexpr int floorLog10Pow2(int e) { return static_cast<int>((e * 661971961083LL) >> 41); }
constexpr int floorLog10ThreeQuartersPow2(int e) {
    return static_cast<int>((e * 661971961083LL - 274743187321LL) >> 41);
}
constexpr int floorLog2Pow10(int e) { return static_cast<int>((e * 913124641741LL) >> 38); }

constexpr uint32_t C_MIN = 1u << 23;  // the hidden bit
constexpr int Q_MIN = -149;           // a subnormal's exponent: value = c 2^q

constexpr uint32_t POW10_32[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// 10^-k = g 2^(floorLog2Pow10(-k) - 62) with g in (2^62, 2^63], rounded up.
constexpr uint64_t scaledPow10(int k) {
    int e = floorLog2Pow10(-k);
    u128 p5 = 1;
    for (int i = 0; i < (k < 0 ? -k : k); ++i) p5 *= 5;
    if (k <= 0) {
        // 10^-k 2^(62-e) = 5^-k 2^(62-e-k)
        int shift = 62 - e - k;
        return static_cast<uint64_t>(shift >= 0 ? p5 << shift : p5 >> -shift) + 1;
    }
    // 2^(62-e) / 10^k = 2^(62-e-k) / 5^k: the numerator outgrows 128 bits, so divide bit by bit.
    int bits = 62 - e - k;
    u128 rem = 0;
    uint64_t quotient = 0;
    for (int i = bits; i >= 0; --i) {
        rem = rem * 2 + (i == bits ? 1 : 0);
        quotient <<= 1;
        if (rem >= p5) {
            rem -= p5;
            quotient |= 1;
        }
    }
    return quotient + 1;
}

// g cp 2^-95, rounded to odd: close enough that comparing it with whole
// numbers (times four) gives the exact answer.
constexpr uint32_t roundToOdd(uint64_t g, uint64_t cp) {
    uint64_t x = static_cast<uint64_t>((static_cast<u128>(g) * cp) >> 64);
    return static_cast<uint32_t>((x >> 31) | (((x & 0xffffffff) + 0xffffffff) >> 32));
}

constexpr int digitCount(uint32_t f) {
    int guess = ((32 - std::countl_zero(f)) * 1233) >> 12;
    return guess + (f >= POW10_32[guess]);
}

// What one biased exponent needs, worked out ahead: 10^-k as g, the shift h
// that lines the float up with it, and how many digits its results have
// (len, or len + 1 from 10^len up). A power of two has a second entry: its
// interval is narrower below.
struct Scale {
    uint64_t g;
    uint32_t pow10len;
    int8_t k;
    uint8_t h;
    uint8_t len;
};
struct ScaleTable {
    Scale s[256][2];
};
constexpr ScaleTable makeScales() {
    ScaleTable t{};
    for (int bq = 0; bq < 255; ++bq) {
        int q = bq == 0 ? Q_MIN : bq - 150;
        for (int narrow = 0; narrow < 2; ++narrow) {
            int k = narrow && bq > 1 ? floorLog10ThreeQuartersPow2(q) : floorLog10Pow2(q);
            int h = q + floorLog2Pow10(-k) + 33;
            uint64_t g = scaledPow10(k);
            // The smallest result: the scaled smallest mantissa.
            int len = digitCount(roundToOdd(g, (uint64_t{C_MIN} << 2) << h) >> 2);
            t.s[bq][narrow] = {g, POW10_32[len], static_cast<int8_t>(k), static_cast<uint8_t>(h),
                               static_cast<uint8_t>(len)};
        }
    }
    return t;
}
constexpr ScaleTable SCALES = makeScales();
constexpr bool inRange(const ScaleTable& t) {
    for (int bq = 0; bq < 255; ++bq)
        for (const Scale& s : t.s[bq])
            if (s.g <= uint64_t{1} << 62 || s.g > uint64_t{1} << 63 || s.len < 7 || s.len > 9) return false;
    return true;
}
static_assert(inRange(SCALES));

struct DigitPairs {
    char c[200];
};
constexpr DigitPairs makePairs() {
    DigitPairs p{};
    for (int i = 0; i < 100; ++i) {
        p.c[2 * i] = static_cast<char>('0' + i / 10);
        p.c[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return p;
}
constexpr DigitPairs PAIRS = makePairs();

// The shortest decimal f 10^k in the rounding interval of c 2^q, the nearest
// one (ties to even) when there are two; f may end in zeros.
uint32_t shortest(uint32_t c, uint32_t narrow, const Scale& sc) {
    uint32_t odd = c & 1;  // an odd c excludes the interval's ends
    uint64_t cb = uint64_t{c} << 2;
    // Four times the float and its interval's ends, times 10^-k.
    uint32_t vb = roundToOdd(sc.g, cb << sc.h);
    uint32_t vbl = roundToOdd(sc.g, (cb - 2 + narrow) << sc.h);
    uint32_t vbr = roundToOdd(sc.g, (cb + 2) << sc.h);

    uint32_t s = vb >> 2;
    // One digit fewer: a multiple of ten in the interval is the only one.
    uint32_t sp10 = 10 * static_cast<uint32_t>((uint64_t{s} * 1717986919) >> 34);
    uint32_t tp10 = sp10 + 10;
    bool upin = vbl + odd <= sp10 << 2;
    bool wpin = (tp10 << 2) + odd <= vbr;
    if (upin != wpin) return upin ? sp10 : tp10;
    uint32_t t = s + 1;
    bool uin = vbl + odd <= s << 2;
    bool win = (t << 2) + odd <= vbr;
    if (uin != win) return uin ? s : t;
    int32_t cmp = static_cast<int32_t>(vb - ((s + t) << 1));
    return cmp < 0 || (cmp == 0 && (s & 1) == 0) ? s : t;
}

// Two four-digit numbers as eight digits, a digit a byte, the first in the
// lowest: halves split into two-digit quarters, then digits, each lane at once.
uint64_t eightDigits(uint32_t high, uint32_t low) {
    uint64_t v = high | (uint64_t{low} << 32);
    uint64_t hundreds = ((v * 10486) >> 20) & 0x0000007f0000007f;  // exact below 10^4
    v = (v << 16) - hundreds * ((100 << 16) - 1);                  // the quotient low, the remainder high
    uint64_t tens = ((v * 103) >> 10) & 0x000f000f000f000f;        // exact below 100
    return (v << 8) - tens * ((10 << 8) - 1);
}

void put8(char* at, uint64_t bytes) { std::memcpy(at, &bytes, 8); }

// A whole number of up to 15 digits, exactly.
char* writeWhole(char* out, uint64_t x) {
    char tmp[16];
    char* end = tmp + sizeof tmp;
    char* s = end;
    for (; x >= 100; x /= 100) std::memcpy(s -= 2, &PAIRS.c[2 * (x % 100)], 2);
    if (x >= 10)
        std::memcpy(s -= 2, &PAIRS.c[2 * x], 2);
    else
        *--s = static_cast<char>('0' + x);
    std::memcpy(out, s, static_cast<size_t>(end - s));
    return out + (end - s);
}

}  // namespace

char* writeShortest(char* out, float v) {
    uint32_t bits = std::bit_cast<uint32_t>(v);
    char* p = out;
    *p = '-';
    p += bits >> 31;
    if ((bits << 1) == 0) {
        *p = '0';
        return p + 1;
    }
    uint32_t t = bits & (C_MIN - 1);
    uint32_t bq = (bits >> 23) & 0xff;
    if (bq == 0xff) {
        std::memcpy(p, t == 0 ? "inf" : "nan", 3);
        return p + 3;
    }
    // A whole number under 10^5 is its own digits (scientific is never
    // shorter): zeros, ones and counts, a good part of what a trace writes.
    if (bq >= 127 && bq <= 150) {
        uint32_t shift = 150 - bq, whole = C_MIN | t;
        if ((whole & ((1u << shift) - 1)) == 0 && (whole >>= shift) < 100000) {
            char digits[5];
            int n = 0;
            do {
                digits[n++] = static_cast<char>('0' + whole % 10);
                whole /= 10;
            } while (whole != 0);
            while (n > 0) *p++ = digits[--n];
            return p;
        }
    }
    uint32_t c = bq == 0 ? t : C_MIN | t;
    uint32_t narrow = t == 0 && bq > 1;
    const Scale& sc = SCALES.s[bq][narrow];
    uint32_t f = shortest(c, narrow, sc);

    // Nine digits, the significant ones first, then zeros.
    int len;
    if (bq != 0)
        len = sc.len + (f >= sc.pow10len);
    else
        len = digitCount(f);  // a subnormal's mantissa has any length
    uint32_t f9 = f * POW10_32[9 - len];
    int sci = sc.k + len - 1;  // value = d.dddddddd 10^sci
    uint32_t top = f9 / 100000000;
    uint32_t fifth = f9 / 10000;  // the first five digits
    uint64_t rest = eightDigits(fifth - top * 10000, f9 - fifth * 10000);
    int n = rest == 0 ? 1 : 9 - (std::countl_zero(rest) >> 3);  // significant digits
    char first = static_cast<char>('0' + top);
    rest |= 0x3030303030303030;

    // Fixed when it is no longer than scientific (d.ddde+XX).
    int single = n == 1;
    bool fixed = sci >= single - 4 && sci <= n + 4 - single;
    if (!fixed) {
        p[0] = first;
        p[1] = '.';
        put8(p + 2, rest);
        p += n + 1 - single;
        uint32_t magnitude = static_cast<uint32_t>(sci < 0 ? -sci : sci);
        char exponent[4] = {'e', sci < 0 ? '-' : '+', PAIRS.c[2 * magnitude], PAIRS.c[2 * magnitude + 1]};
        std::memcpy(p, exponent, 4);
        return p + 4;
    }
    if (sci < 0) {
        int zeros = -sci - 1;  // at most 3
        std::memcpy(p, "0.000000", 8);
        p[2 + zeros] = first;
        put8(p + 3 + zeros, rest);
        return p + 2 + zeros + n;
    }
    int whole = sci + 1;
    if (whole >= n) {
        int q = static_cast<int>(bq) - 150;
        if (q > 0) return writeWhole(p, uint64_t{c} << q);
        p[0] = first;
        put8(p + 1, rest);
        return p + whole;
    }
    p[0] = first;
    put8(p + 1, rest);
    p[whole] = '.';
    uint64_t fraction = rest >> (8 * (whole - 1));
    // Past 6 whole digits at most 2 fraction digits are left, and 8 bytes would run past 16.
    if (whole <= 6)
        put8(p + whole + 1, fraction);
    else
        std::memcpy(p + whole + 1, &fraction, 2);
    return p + n + 1;
}

}  // namespace platform
