/*
 * Looks a tag up in the shared hazard list; only a whole, exact match counts.
 */
#include "player/HazardTags.hpp"

#include <algorithm>

#include "state/Tags.hpp"

namespace player {

bool isHazardTag(std::string_view tag) {
    return std::ranges::find(state::tags::HAZARDS, tag) != state::tags::HAZARDS.end();
}

}  // namespace player
