/*
 * Draws one of four prefabs at start and spawns it at this object's position; nothing more happens
 * afterwards.
 */
#include "enemies/BnsPtSelec.hpp"

#include <array>

#include "platform/core/Random.hpp"
#include "platform/core/Services.hpp"
#include "platform/core/World.hpp"

namespace enemies {

void BnsPtSelec::describe(platform::TypeBuilder<BnsPtSelec>& t) {
    using Self = BnsPtSelec;
    t.setting(RS_FIELD(Prf_BnsPtObjec_5))
        .setting(RS_FIELD(Prf_BnsPtObjec_10))
        .setting(RS_FIELD(Prf_BnsPtObjec_20))
        .setting(RS_FIELD(Prf_BnsPtObjec_30))
        .shows(RS_FIELD(thsBnsPtObjec))
        .shows(RS_FIELD(rndSelec));
}

void BnsPtSelec::start() {
    // The upper end is left out, so the draw runs from 0 to 3 and stays inside the array below; a
    // 2, for example, picks Prf_BnsPtObjec_20.
    rndSelec = services().random.range(0, 4);
    const std::array values{&Prf_BnsPtObjec_5, &Prf_BnsPtObjec_10, &Prf_BnsPtObjec_20, &Prf_BnsPtObjec_30};
    thsBnsPtObjec = *values[static_cast<std::size_t>(rndSelec)];
    world().spawn(thsBnsPtObjec, object().position());
}

}  // namespace enemies
