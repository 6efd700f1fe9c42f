#include "platform/core/Random.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

int32_t Random::range(int32_t a, int32_t b) {
    if (b <= a) return a;
    std::uniform_int_distribution<int64_t> d(a, int64_t(b) - 1);
    return static_cast<int32_t>(d(engine_));
}

float Random::range(float a, float b) {
    if (a > b) std::swap(a, b);
    if (a == b) return a;
    // 24 random bits over [0, 1] inclusive, so both ends can come up.
    uint64_t bits = engine_() >> 40;
    float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return std::clamp(a + (b - a) * t, a, b);
}

}  // namespace platform
