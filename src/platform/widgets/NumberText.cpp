/*
 * Formats integers with leading zeros and rounds floats to 32-bit integers without overflow.
 */
#include "platform/widgets/NumberText.hpp"

#include <cmath>

namespace platform {

std::string padNumber(int64_t value, int width) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
    return s;
}

int32_t roundToInt(float value) {
    if (!std::isfinite(value)) return 0;
    double r = std::nearbyint(static_cast<double>(value));  // default mode: half to even
    // Checked before the cast, since converting an out-of-range double to int32_t is undefined
    // behaviour.
    if (r >= 2147483647.0) return INT32_MAX;
    if (r <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(r);
}

}  // namespace platform
