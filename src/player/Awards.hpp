#pragma once
// Points paid by the craft's contacts and its projectiles. The extra-life
// meter only fills while the player has at most three lives, so a fourth life
// cannot be banked early.
#include <cstdint>

namespace player {

/// Adds `points` to the extra-life meter and flags it, only while lives are at most 3.
void fillMeter(int32_t points);
/// Adds `points` to the score and asks for a redraw of it, then fills the
/// meter as fillMeter does.
void award(int32_t points);

}  // namespace player
