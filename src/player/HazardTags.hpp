#pragma once
#include <string_view>

namespace player {

/// Walls, enemies, enemy projectiles and turrets: meeting one releases the
/// controls and kills an unshielded craft.
bool isHazardTag(std::string_view tag);

}  // namespace player
