#pragma once
#include <cstdint>
#include <random>

namespace platform {

/// The game's one random source; seeded, so a run with a fixed seed repeats.
class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void seed(uint64_t s) { engine_.seed(s); }
    /// Uniform whole number in [a, b): includes a, excludes b; a when b <= a + 1.
    int32_t range(int32_t a, int32_t b);
    /// Uniform float in [a, b], both ends included; swapped bounds work.
    float range(float a, float b);

private:
    std::mt19937_64 engine_;
};

}  // namespace platform
