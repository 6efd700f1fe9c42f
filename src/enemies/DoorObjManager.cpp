#include "enemies/DoorObjManager.hpp"

#include "platform/core/World.hpp"
#include "platform/tweens/Tweens.hpp"
#include "state/Tags.hpp"

namespace enemies {

void DoorObjManager::describe(platform::TypeBuilder<DoorObjManager>& t) {
    using Self = DoorObjManager;
    t.setting(RS_FIELD(tpDoor))
        .setting(RS_FIELD(bmDoor))
        .setting(RS_FIELD(Explo_Yellow))
        .setting(RS_FIELD(mveTme))
        .setting(RS_FIELD(SFX_DrOpen));
}

void DoorObjManager::burst(platform::SceneObject& other) {
    // Two shots of one volley can reach the barrier in the same step; it bursts once.
    if (object().removed() || (other.tag() != state::tags::PLYR_FRE && other.tag() != state::tags::PLAYER)) return;
    world().spawn(Explo_Yellow, object().position());
    // The slides keep the tween facility's default easing.
    platform::TweenArgs slide;
    slide.time = mveTme;
    slide.y = 2.f;
    if (auto* top = tpDoor.get()) tweens().moveBy(*top, slide);
    slide.y = -2.f;
    if (auto* bottom = bmDoor.get()) tweens().moveBy(*bottom, slide);
    world().spawnInPlace(SFX_DrOpen);
    world().remove(object());
}

}  // namespace enemies
