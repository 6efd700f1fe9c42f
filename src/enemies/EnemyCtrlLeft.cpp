/*
 * Hides the enemy at start and leaves it dormant until an activation zone sets cnFly, which also
 * lets the per-frame work begin. From then on the frame code renews a lost craft reference and,
 * with isFre, runs the volley timer. Trigger contacts handle both waking and removal, and they
 * feed the shared tallies.
 */
#include "enemies/EnemyCtrlLeft.hpp"

#include "platform/core/FrameClock.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Services.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SpriteView.hpp"
#include "state/SharedState.hpp"
#include "state/Tags.hpp"

namespace enemies {

namespace tags = state::tags;

void EnemyCtrlLeft::describe(platform::TypeBuilder<EnemyCtrlLeft>& t) {
    using Self = EnemyCtrlLeft;
    t.setting(RS_FIELD(sped))
        .setting(RS_FIELD(isUpDownMve))
        .setting(RS_FIELD(freSpnPos))
        .setting(RS_FIELD(isFre))
        .setting(RS_FIELD(Prf_Bult))
        .setting(RS_FIELD(Prf_Bult0))
        .setting(RS_FIELD(isDbleFre))
        .op(RS_OP(FindChopper))
        .op(RS_OP(AllwFly))
        .shows(RS_FIELD(rb))
        .shows(RS_FIELD(freTmr))
        .shows(RS_FIELD(nxtFreTme))
        .shows(RS_FIELD(thisChopper))
        .shows(RS_FIELD(cnFly))
        .shows(RS_FIELD(fndChpperTmr));
}

void EnemyCtrlLeft::start() {
    rb.object = object().ref();
    if (auto* view = object().get<platform::SpriteView>()) view->shown = false;
    schedule(&EnemyCtrlLeft::FindChopper, 0.1f);
    // A draw below 1 is always 0: the first volley comes on the first frame awake.
    if (isFre) nxtFreTme = static_cast<float>(services().random.range(0, 1));
}

// Replaces the old reference even when no craft is found, so thisChopper then becomes empty and
// the search in frame goes on.
void EnemyCtrlLeft::FindChopper() {
    platform::SceneObject* craft = world().findWithTag(tags::PLAYER);
    thisChopper = craft ? craft->ref() : platform::ObjectRef{};
}

// Sets the flag alone: no push, no tally and no change to the sprite, and a later activation zone
// is then ignored.
void EnemyCtrlLeft::AllwFly() { cnFly = true; }

void EnemyCtrlLeft::frame() {
    if (cnFly) {
        fndChpperTmr += time().delta();
        platform::SceneObject* craft = thisChopper.get();
        // The timer also runs while the craft is present, so a loss after a second or more is
        // answered at once; further searches come at least a second apart.
        if (fndChpperTmr >= 1.f && (!craft || craft->removed())) {
            fndChpperTmr = 0.f;
            schedule(&EnemyCtrlLeft::FindChopper, 0.f);
        }
    }
    if (isFre && cnFly) {
        freTmr += time().delta();
        if (freTmr > nxtFreTme) fire();
    }
}

void EnemyCtrlLeft::fire() {
    // Timer and next interval are renewed even without a muzzle, so a missing one skips the volley
    // and not the rhythm.
    freTmr = 0.f;
    if (platform::SceneObject* muzzle = freSpnPos.get()) {
        platform::Vec3 at = muzzle->position();
        world().spawn(Prf_Bult, at);
        if (isDbleFre) world().spawn(Prf_Bult0, at);
    }
    // The upper end is left out: the wait is 2, 3, 4 or 5 whole seconds.
    nxtFreTme = static_cast<float>(services().random.range(2, 6));
}

void EnemyCtrlLeft::triggerEnter(platform::SceneObject& other) {
    const std::string& tag = other.tag();
    // The cnFly check makes waking a one-time event; a second zone would otherwise push again and
    // count the enemy twice.
    if (tag == tags::ENEMY_SWITCH_ON && !cnFly) {
        state::AppManagerState::EnemyCntr += 1.f;
        cnFly = true;
        if (auto* body = rb.get()) body->push(platform::Vec2{-2.f, isUpDownMve ? 2.f : 0.f} * sped);
        if (auto* view = object().get<platform::SpriteView>()) view->shown = true;
    }
    // A sweep counts the enemy as remaining before removing it; a block, below, removes it without
    // counting.
    if (tag == tags::ENEMY_SWEEP) {
        state::AppManagerState::eny_RemainCntr += 1.f;
        world().remove(object());
    }
    if (tag == tags::BLOCK) world().remove(object());
}

}  // namespace enemies
