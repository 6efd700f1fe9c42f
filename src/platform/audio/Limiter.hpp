#pragma once
// Keeps the mixed output under full scale when many sounds pile up (a bomb
// that takes out ten enemies at once) without touching a mix that fits.
#include <cstddef>

namespace platform {

class Limiter {
public:
    /// Output never goes past `ceiling`; the gain comes back up over about
    /// `releaseSeconds` once the pile has passed.
    Limiter(int rate, float ceiling = 0.98f, float releaseSeconds = 0.08f);

    /// Works in place on interleaved stereo float samples.
    void process(float* interleaved, std::size_t frames);
    /// The gain applied to the last frame (1 when nothing was too loud).
    float gain() const { return gain_; }

private:
    float ceiling_;
    float release_;
    float gain_ = 1.f;
};

}  // namespace platform
