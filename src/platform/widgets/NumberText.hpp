#pragma once
#include <cstdint>
#include <string>

namespace platform {

/// Decimal text of `value` padded on the left with '0' to at least `width`
/// characters, never cut; a minus sign counts: (-5, 6) gives "0000-5".
std::string padNumber(int64_t value, int width);

/// Nearest integer, an exact half to the even neighbour; NaN and infinities
/// give 0, values past the 32-bit range give its nearest end.
int32_t roundToInt(float value);

}  // namespace platform
