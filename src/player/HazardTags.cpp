#include "player/HazardTags.hpp"

#include <array>

namespace player {

bool isHazardTag(std::string_view tag) {
    static constexpr std::array<std::string_view, 8> HAZARDS{"Block",  "Enemy0", "Enemy1",   "Enemy2",
                                                             "Enemy3", "Enemy4", "EnemyFre", "Turet"};
    for (std::string_view h : HAZARDS)
        if (tag == h) return true;
    return false;
}

}  // namespace player
