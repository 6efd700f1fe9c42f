/*
 * Turns the shared pick-up flag SW_Shd into protection, the shared flag Shld_IsAct, and back
 * again. raise() switches picture and protection on together and schedules TnOfShld(), which
 * undoes both.
 */
#include "player/SW_Shield.hpp"

#include "platform/core/World.hpp"
#include "platform/render/SpriteView.hpp"
#include "platform/tweens/Tweens.hpp"

namespace player {

using A = state::AppManagerState;

void SW_Shield::describe(platform::TypeBuilder<SW_Shield>& t) {
    using Self = SW_Shield;
    t.setting(RS_FIELD(isRspnChpr)).setting(RS_FIELD(SFX_ShldAve)).op(RS_OP(TnOfShld));
}

void SW_Shield::start() {
    if (!isRspnChpr) {
        show(false);
        return;
    }
    raise(3.f);
}

void SW_Shield::frame() {
    // A pick-up made while the shield is up waits until it is lowered.
    if (A::SW_Shd && !A::Shld_IsAct) raise(6.f);
}

void SW_Shield::raise(float seconds) {
    // Uses up the request; left set, it would make frame() raise the shield again after lowering.
    A::SW_Shd = false;
    A::Shld_IsAct = true;
    show(true);
    world().spawnInPlace(SFX_ShldAve);
    schedule(&SW_Shield::TnOfShld, seconds);
}

void SW_Shield::TnOfShld() {
    tweens().stop(object());
    show(false);
    A::Shld_IsAct = false;
}

void SW_Shield::show(bool shown) {
    // With no SpriteView only the picture is skipped; the protection still changes.
    if (auto* sprite = object().get<platform::SpriteView>()) sprite->shown = shown;
}

}  // namespace player
