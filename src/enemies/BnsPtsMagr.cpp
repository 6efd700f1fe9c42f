/*
 * Does all its work once, at start: gathers the tagged markers, adds them to the stored list, then
 * draws item and place at random until half the entries are served. Each used marker is removed
 * from the world and from the list.
 */
#include "enemies/BnsPtsMagr.hpp"

#include <algorithm>

#include "enemies/BonusPick.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Services.hpp"
#include "platform/core/World.hpp"
#include "state/Tags.hpp"

namespace enemies {

void BnsPtsMagr::describe(platform::TypeBuilder<BnsPtsMagr>& t) {
    using Self = BnsPtsMagr;
    t.setting(RS_FIELD(BnsPtPosiList))
        .setting(RS_FIELD(Prf_BnsPtObjec_5))
        .setting(RS_FIELD(Prf_BnsPtObjec_10))
        .setting(RS_FIELD(Prf_BnsPtObjec_20))
        .setting(RS_FIELD(Prf_BnsPtObjec_30))
        .shows(RS_FIELD(thsBnsObjPosi))
        .shows(RS_FIELD(thsBnsPtObjec))
        .shows(RS_FIELD(BnsPtPosi))
        .shows(RS_FIELD(BnsObjecAmont))
        .shows(RS_FIELD(rndSelec))
        .shows(RS_FIELD(BnsObjecCntr));
}

void BnsPtsMagr::start() {
    BnsPtPosi.clear();
    for (platform::SceneObject* marker : world().findAllWithTag(state::tags::BNS_PT_POSI))
        BnsPtPosi.push_back(marker->ref());
    BnsPtPosiList.insert(BnsPtPosiList.end(), BnsPtPosi.begin(), BnsPtPosi.end());
    // Fixed before any entry is erased, duplicates included, and rounded down: 5 entries give 2
    // items, a single entry gives none.
    BnsObjecAmont = static_cast<int32_t>(BnsPtPosiList.size() / 2);

    // A marker stored in the list that is also tagged appears twice; all its
    // entries go when it is used, so the list can run dry before the count.
    while (BnsObjecCntr < BnsObjecAmont && !BnsPtPosiList.empty()) {
        thsBnsPtObjec = pickBonusItem(*this, services().random, rndSelec);
        // Reuses rndSelec, which held the item draw until now, as the index of the place; the loop
        // condition keeps the list from being empty here.
        rndSelec = services().random.range(0, static_cast<int32_t>(BnsPtPosiList.size()));
        thsBnsObjPosi = BnsPtPosiList[static_cast<std::size_t>(rndSelec)];
        // A reference that no longer resolves spawns nothing, yet it is still erased and counted
        // below.
        if (platform::SceneObject* place = thsBnsObjPosi.get()) {
            world().spawn(thsBnsPtObjec, place->position());
            world().remove(*place);
        }
        // Erases by value through the member copy, not through a reference into the list that the
        // erase would shift.
        std::erase(BnsPtPosiList, thsBnsObjPosi);
        ++BnsObjecCntr;
    }
}

}  // namespace enemies
