#pragma once
// Points paid by the craft's contacts and its projectiles. The extra-life
// meter only fills while the player has at most three lives, so a fourth life
// cannot be banked early.
#include <array>
#include <cstdint>
#include <string_view>

#include "state/Tags.hpp"

namespace player {

/// A bonus-point item pays the same whatever takes it: the craft or a shot.
struct BonusItem {
    std::string_view tag;
    int32_t points;
};
inline constexpr std::array<BonusItem, 5> BONUS_ITEMS{{
    {state::tags::BNSPT_5, 5},
    {state::tags::BNSPT_10, 10},
    {state::tags::BNSPT_20, 20},
    {state::tags::BNSPT_30, 30},
    {state::tags::BNSPT_50, 50},
}};

/// The points of the bonus item tagged `tag`; 0 for a tag that is none.
constexpr int32_t bonusPoints(std::string_view tag) {
    for (const BonusItem& item : BONUS_ITEMS)
        if (item.tag == tag) return item.points;
    return 0;
}

/// Adds `points` to the extra-life meter and flags it, only while lives are at most 3.
void fillMeter(int32_t points);
/// Adds `points` to the score and asks for a redraw of it, then fills the
/// meter as fillMeter does.
void award(int32_t points);

}  // namespace player
