#include "platform/audio/Limiter.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

Limiter::Limiter(int rate, float ceiling, float releaseSeconds)
    : ceiling_(ceiling), release_(1.f - std::exp(-1.f / (releaseSeconds * static_cast<float>(rate)))) {}

void Limiter::process(float* s, std::size_t frames) {
    for (std::size_t i = 0; i < frames; ++i) {
        float& left = s[2 * i];
        float& right = s[2 * i + 1];
        const float peak = std::max(std::fabs(left), std::fabs(right));
        const float wanted = peak > ceiling_ ? ceiling_ / peak : 1.f;
        // Down at once, so no sample gets past; back up smoothly, so no pumping click.
        gain_ = wanted < gain_ ? wanted : gain_ + (wanted - gain_) * release_;
        left *= gain_;
        right *= gain_;
    }
}

}  // namespace platform
