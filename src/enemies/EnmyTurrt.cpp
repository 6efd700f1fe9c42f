#include "enemies/EnmyTurrt.hpp"

#include "platform/core/FrameClock.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Services.hpp"
#include "platform/core/World.hpp"
#include "platform/tweens/Tweens.hpp"

namespace enemies {

void EnmyTurrt::describe(platform::TypeBuilder<EnmyTurrt>& t) {
    using Self = EnmyTurrt;
    t.setting(RS_FIELD(prf_EnmyFre))
        .setting(RS_FIELD(isDoubleFre))
        .setting(RS_FIELD(SpnPos0))
        .setting(RS_FIELD(SpnPos1))
        .setting(RS_FIELD(MnSpnTme))
        .op(RS_OP(Shot))
        .op(RS_OP(DbleShot))
        .shows(RS_FIELD(tmr))
        .shows(RS_FIELD(nxtSpn));
}

void EnmyTurrt::frame() {
    tmr += time().delta();
    if (tmr > nxtSpn) {
        tmr = 0.f;
        nxtSpn = services().random.range(MnSpnTme, MnSpnTme + 3.f);
        schedule(&EnmyTurrt::Shot, 1.01f);
    }
}

void EnmyTurrt::Shot() {
    fireFrom(SpnPos0);
    if (isDoubleFre) schedule(&EnmyTurrt::DbleShot, 0.5f);
}

void EnmyTurrt::DbleShot() { fireFrom(SpnPos1); }

void EnmyTurrt::fireFrom(const platform::ObjectRef& muzzle) {
    if (platform::SceneObject* at = muzzle.get()) {
        // The shot's turn, in degrees, is the quaternion's z component, not the
        // turret's angle: it only tilts the picture slightly, as the game always did.
        world().spawn(prf_EnmyFre, at->position(), object().rotation().z);
    }
    // Recoil pulse; it always ends at (0.13, 0.09), the z scale untouched.
    tweens().scaleTo(object(),
                     {.x = 0.18f, .y = 0.12f, .z = std::nullopt, .time = 0.01f, .ease = platform::Ease::Linear});
    tweens().scaleTo(
        object(),
        {.x = 0.13f, .y = 0.09f, .z = std::nullopt, .time = 0.03f, .delay = 0.101f, .ease = platform::Ease::Linear});
}

}  // namespace enemies
