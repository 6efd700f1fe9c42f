#pragma once
// The random bonus pick: one of the four bonus items a component's
// `Prf_BnsPtObjec_5` ... `Prf_BnsPtObjec_30` settings name, each as likely.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/core/AssetRefs.hpp"
#include "platform/core/Random.hpp"

namespace enemies {

/// Draws once from `random`; `draw` keeps what was drawn (0 for the 5-point
/// item up to 3 for the 30-point one), as the components show it.
template <class C>
const platform::PrefabRef& pickBonusItem(const C& c, platform::Random& random, int32_t& draw) {
    draw = random.range(0, 4);
    const std::array items{&c.Prf_BnsPtObjec_5, &c.Prf_BnsPtObjec_10, &c.Prf_BnsPtObjec_20, &c.Prf_BnsPtObjec_30};
    return *items[static_cast<std::size_t>(draw)];
}

}  // namespace enemies
