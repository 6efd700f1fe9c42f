/*
 * Stays idle until an activation zone sets isLve, then turns at once and again whenever two
 * seconds have built up on the timer. Both paths go through CgeDirect, which pushes first and
 * flips isMvgUp afterwards, so the first push goes up.
 */
#include "enemies/BnsFly.hpp"

#include "platform/core/FrameClock.hpp"
#include "state/Tags.hpp"

namespace enemies {

void BnsFly::describe(platform::TypeBuilder<BnsFly>& t) {
    using Self = BnsFly;
    t.setting(RS_FIELD(sped))
        .shows(RS_FIELD(rigBdy))
        .shows(RS_FIELD(CgDirecTmr))
        .shows(RS_FIELD(isLve))
        .shows(RS_FIELD(isMvgUp));
}

void BnsFly::start() {
    rigBdy.object = object().ref();
    isMvgUp = true;
}

void BnsFly::frame() {
    if (!isLve) return;
    CgDirecTmr += time().delta();
    if (CgDirecTmr >= 2.f) {
        CgDirecTmr = 0.f;
        CgeDirect();
    }
}

void BnsFly::CgeDirect() {
    if (auto* body = rigBdy.get()) {
        // Velocity is cleared first so that pushes do not add up. With sped 3 the pushes alternate
        // between (-6, 30) and (-6, -30).
        body->setVelocity({});
        body->push(platform::Vec2{-2.f, isMvgUp ? 10.f : -10.f} * sped);
    }
    isMvgUp = !isMvgUp;
}

void BnsFly::triggerEnter(platform::SceneObject& other) {
    // Every zone gives a turn at once; the timed turns keep their own rhythm.
    if (other.tag() != state::tags::ENEMY_SWITCH_ON) return;
    isLve = true;
    CgeDirect();
}

}  // namespace enemies
