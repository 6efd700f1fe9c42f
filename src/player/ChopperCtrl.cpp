/*
 * Turns input into shots and bombs while the craft flies. Craft drives the timing: its start calls
 * armBomb and, outside a respawn, entryExtras, and its cnFly opens and closes the per-frame work
 * here. A key press and a raised flag in CtrlButtonsState count alike, and acting on one lowers
 * the flag. The power switches in AppManagerState choose what is spawned.
 */
#include "player/ChopperCtrl.hpp"

#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/tweens/Tweens.hpp"

namespace player {

using platform::Action;

void ChopperCtrl::describe(platform::TypeBuilder<ChopperCtrl>& t) {
    using Self = ChopperCtrl;
    t.setting(RS_FIELD(isRespnChopper))
        .setting(RS_FIELD(Prf_Bult_R))
        .setting(RS_FIELD(Prf_Bult_Up))
        .setting(RS_FIELD(Prf_Bult_Down))
        .setting(RS_FIELD(FreSpnPos_R))
        .setting(RS_FIELD(Prf_Bomb_R))
        .setting(RS_FIELD(Prf_QFfreObj))
        .setting(RS_FIELD(Prf_MBObj))
        .setting(RS_FIELD(Explo_ChopperDeth))
        .setting(RS_FIELD(Explo_Enemy0))
        .setting(RS_FIELD(Explo_Enemy1))
        .setting(RS_FIELD(Explo_Enemy2))
        .setting(RS_FIELD(Explo_Enemy3))
        .setting(RS_FIELD(Explo_Enemy4))
        .setting(RS_FIELD(Explo_Enemy5))
        .setting(RS_FIELD(Explo_Bons));
    describeFlight(t);
}

platform::Collider* ChopperCtrl::collider() const { return object().get<platform::BoxCollider>(); }

void ChopperCtrl::armBomb() { cnDrpBomb = true; }

// Runs from 3.1 s to 3.45 s after the start, so it has ended when AllwFly is due.
void ChopperCtrl::entryExtras() {
    // A last judder just before flight begins at 3.5 s.
    tweens().shake(object(), {.x = 0.2f,
                              .y = std::nullopt,
                              .z = std::nullopt,
                              .time = 0.35f,
                              .delay = 3.1f,
                              .ease = platform::Ease::Linear});
}

void ChopperCtrl::frame() {
    // Before flight and during the goal approach the button flags are left untouched, since only
    // fire and dropBomb lower them here.
    if (!cnFly) return;
    steer();
    fire();
    dropBomb();
}

void ChopperCtrl::fire() {
    using A = state::AppManagerState;
    using C = state::CtrlButtonsState;
    if (!input().pressed(Action::Fire) && !C::shoot) return;
    const platform::Vec3 muzzle = pointOf(FreSpnPos_R);
    // The powers stack: with neither on, one plain shot leaves; SW_Mfre gives three, SW_Qfre its
    // own prefab, and both together spawn four objects from one press.
    if (!A::SW_Mfre && !A::SW_Qfre) {
        C::shoot = false;
        world().spawn(Prf_Bult_R, muzzle);
    }
    if (A::SW_Mfre) {
        C::shoot = false;
        world().spawn(Prf_Bult_R, muzzle);
        world().spawn(Prf_Bult_Up, muzzle);
        world().spawn(Prf_Bult_Down, muzzle);
    }
    if (A::SW_Qfre) {
        C::shoot = false;
        world().spawn(Prf_QFfreObj, muzzle);
    }
}

void ChopperCtrl::dropBomb() {
    using C = state::CtrlButtonsState;
    if (!cnDrpBomb || (!input().pressed(Action::Bomb) && !C::bomb)) return;
    // The permission is spent before the spawn; in this class only armBomb, run at the next start,
    // gives it back.
    cnDrpBomb = false;
    C::bomb = false;
    world().spawn(state::AppManagerState::SW_MB ? Prf_MBObj : Prf_Bomb_R, pointOf(FreSpnPos_R));
}

}  // namespace player
