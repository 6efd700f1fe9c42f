/*
 * Each frame compares the gauge's filled share with two thresholds, so that one fill gives one
 * cue. Going hot recolours the gauge, spawns the sound and, while a stored preference is still 0,
 * starts the timed explanation; cooling puts back the colours saved by start.
 */
#include "stage/HeatCue.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/Services.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Prefs.hpp"
#include "state/PrefKeys.hpp"

namespace stage {

void HeatCue::describe(platform::TypeBuilder<HeatCue>& t) {
    using Self = HeatCue;
    t.setting(RS_FIELD(thsSlder))
        .setting(RS_FIELD(TEXT_Caption))
        .setting(RS_FIELD(explain))
        .setting(RS_FIELD(SFX_Overheat))
        .shows(RS_FIELD(hot_));
}

void HeatCue::start() {
    if (platform::Slider* s = thsSlder.get()) fill_ = s->fillColor;
    if (platform::TextLabel* l = TEXT_Caption.get()) caption_ = l->color;
    if (platform::SceneObject* e = explain.get()) e->setActive(false);
}

void HeatCue::setHot(bool hot) {
    hot_ = hot;
    if (platform::Slider* s = thsSlder.get()) s->fillColor = hot ? HOT : fill_;
    if (platform::TextLabel* l = TEXT_Caption.get()) l->color = hot ? HOT : caption_;
}

void HeatCue::frame() {
    // Runs before the slider check, so the line is still hidden after 5 seconds if the slider is
    // gone.
    if (explaining_ >= 0.0) {
        explaining_ += time().delta();
        if (explaining_ > EXPLAIN_SECONDS) {
            explaining_ = -1.0;
            if (platform::SceneObject* e = explain.get()) e->setActive(false);
        }
    }
    const platform::Slider* s = thsSlder.get();
    if (!s) return;
    const float share = s->fraction();
    // A share of 0.98 fires the cue; a dip to 0.8 keeps it hot, and only a share under 0.7 lets a
    // later fill fire it again.
    if (hot_ && share < COOLED) setHot(false);
    if (hot_ || share < FULL) return;
    setHot(true);
    world().spawnInPlace(SFX_Overheat);
    auto& prefs = services().prefs;
    if (prefs.get(state::HEAT_EXPLAINED) != 0) return;
    prefs.set(state::HEAT_EXPLAINED, 1);
    if (platform::SceneObject* e = explain.get()) {
        e->setActive(true);
        explaining_ = 0.0;
    }
}

}  // namespace stage
