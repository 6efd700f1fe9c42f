/*
 * Keeps the shared meter value and its slider in step, checking at start and then whenever
 * ChkLifeRefillVal is raised.
 */
#include "stage/LifeRefillMgr.hpp"

#include "platform/core/World.hpp"
#include "state/Tags.hpp"

namespace stage {

namespace {
constexpr float EXTRA_LIFE_POINTS = 300.f;
}

void LifeRefillMgr::describe(platform::TypeBuilder<LifeRefillMgr>& t) {
    using Self = LifeRefillMgr;
    t.setting(RS_FIELD(thisSlder)).setting(RS_FIELD(Prf_Txt_ExLfe));
}

void LifeRefillMgr::start() {
    // Cleared before the check below, which may raise it again at once.
    AddExLfe = false;
    ChkLifeRefillVal = false;
    ChkRefillVal();
}

void LifeRefillMgr::frame() {
    if (!ChkLifeRefillVal) return;
    ChkLifeRefillVal = false;
    ChkRefillVal();
}

void LifeRefillMgr::ChkRefillVal() {
    auto* slider = thisSlder.get();
    if (!slider) return;
    slider->setValue(static_cast<float>(LfeRefillVal));
    // The test reads the slider back, so its range is part of the rule.
    if (slider->value() < EXTRA_LIFE_POINTS) return;
    // A surplus is dropped: 290 points plus 50 make 340, and the meter restarts at 0, not 40.
    LfeRefillVal = 0;
    slider->setValue(0.f);
    AddExLfe = true;
    if (auto* craft = world().findWithTag(state::tags::PLAYER)) world().spawn(Prf_Txt_ExLfe, craft->position());
}

}  // namespace stage
