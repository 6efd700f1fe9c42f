#include "stage/CtrlButtons.hpp"

#include "platform/core/World.hpp"
#include "platform/physics/Body.hpp"
#include "state/Tags.hpp"

namespace stage {

using Stage = state::AppManagerState;

void CtrlButtons::describe(platform::TypeBuilder<CtrlButtons>& t) {
    using Self = CtrlButtons;
    t.op(RS_OP(ForceUp)).op(RS_OP(ForceDwn)).op(RS_OP(ForceOff)).op(RS_OP(Bomb)).op(RS_OP(Shot));
}

void CtrlButtons::start() { Up = dwn = shoot = bomb = restBttns = false; }

void CtrlButtons::frame() {
    if (!restBttns) return;
    restBttns = false;
    Up = dwn = shoot = bomb = false;
}

void CtrlButtons::ForceUp() {
    if (Stage::StgIsActve) Up = true;
    dwn = false;
}

// The dive control is taken even with no craft in play, so a dive pressed
// while waiting for a respawn makes the new craft dive.
void CtrlButtons::ForceDwn() {
    if (Stage::StgIsActve) Up = false;
    dwn = true;
}

void CtrlButtons::ForceOff() {
    if (Stage::StgIsActve)
        if (auto* craft = world().findWithTag(state::tags::PLAYER))
            if (auto* body = craft->get<platform::Body>()) body->setGravityScale(0.f);
    Up = dwn = false;
}

void CtrlButtons::Bomb() {
    if (Stage::StgIsActve) bomb = true;
}

void CtrlButtons::Shot() {
    if (Stage::StgIsActve) shoot = true;
}

}  // namespace stage
