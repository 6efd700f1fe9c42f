/*
 * Turns fire and bomb requests into spawned projectiles, once flight has begun. A request is
 * either a pressed input action or a shared on-screen button flag, and serving it clears that
 * flag. Shared power-up flags choose which prefab leaves the muzzle or bomb point.
 */
#include "player/NewChop_Ctrl.hpp"

#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"

namespace player {

using platform::Action;

void NewChop_Ctrl::describe(platform::TypeBuilder<NewChop_Ctrl>& t) {
    using Self = NewChop_Ctrl;
    t.setting(RS_FIELD(isRespnChopper))
        .setting(RS_FIELD(FreSpnPosit))
        .setting(RS_FIELD(BmbSpnPosit))
        .setting(RS_FIELD(Prf_NmlFre))
        .setting(RS_FIELD(Prf_QFObj))
        .setting(RS_FIELD(Prf_MFObj))
        .setting(RS_FIELD(Prf_MBObj))
        .setting(RS_FIELD(Prf_Bmb))
        .setting(RS_FIELD(Explo_ChopperDeth))
        .setting(RS_FIELD(Explo_EnmyHt))
        .setting(RS_FIELD(Explo_BnsHt))
        .setting(RS_FIELD(Txt_1))
        .setting(RS_FIELD(Txt_3))
        .setting(RS_FIELD(Txt_5))
        .setting(RS_FIELD(Txt_10))
        .setting(RS_FIELD(Txt_20))
        .setting(RS_FIELD(Txt_30))
        .setting(RS_FIELD(Txt_50))
        .setting(RS_FIELD(Txt_UF))
        .setting(RS_FIELD(Txt_QF))
        .setting(RS_FIELD(Txt_MF))
        .setting(RS_FIELD(Txt_SH));
    describeFlight(t);
}

platform::Collider* NewChop_Ctrl::collider() const { return object().get<platform::PolygonCollider>(); }

void NewChop_Ctrl::armBomb() { cnDrpBomb = true; }

void NewChop_Ctrl::frame() {
    // Until flight begins, on-screen requests wait untouched.
    if (!cnFly) return;
    steer();
    fire();
    dropBomb();
}

// Plain fire spawns one shot and raises AddFreLimt. Either power-up replaces the plain shot and
// leaves AddFreLimt alone. With both on, one request spawns both projectiles.
void NewChop_Ctrl::fire() {
    using A = state::AppManagerState;
    using C = state::CtrlButtonsState;
    if (!input().pressed(Action::Fire) && !C::shoot) return;
    if (!A::SW_Mfre && !A::SW_Qfre) {
        C::shoot = false;
        world().spawn(Prf_NmlFre, pointOf(FreSpnPosit));
        state::FreLimtState::AddFreLimt = true;
    }
    if (A::SW_Mfre) {
        C::shoot = false;
        world().spawn(Prf_MFObj, pointOf(FreSpnPosit));
    }
    if (A::SW_Qfre) {
        C::shoot = false;
        world().spawn(Prf_QFObj, pointOf(FreSpnPosit));
    }
}

void NewChop_Ctrl::dropBomb() {
    using C = state::CtrlButtonsState;
    // Each arming allows one bomb: cnDrpBomb is cleared here and armBomb() sets it again. A
    // request made while unarmed leaves C::bomb set, so it can still be served once armed.
    if (!cnDrpBomb || (!input().pressed(Action::Bomb) && !C::bomb)) return;
    cnDrpBomb = false;
    C::bomb = false;
    world().spawn(state::AppManagerState::SW_MB ? Prf_MBObj : Prf_Bmb, pointOf(BmbSpnPosit));
}

}  // namespace player
