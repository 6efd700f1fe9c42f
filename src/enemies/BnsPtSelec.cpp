/*
 * Draws one of the four item prefabs at start and spawns it at the object's own position. The
 * object itself stays, and nothing runs after that.
 */
#include "enemies/BnsPtSelec.hpp"

#include "enemies/BonusPick.hpp"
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
    // The call also writes its draw, 0 to 3, into rndSelec.
    thsBnsPtObjec = pickBonusItem(*this, services().random, rndSelec);
    world().spawn(thsBnsPtObjec, object().position());
}

}  // namespace enemies
