/*
 * Plays up to three independent tweens from start: a move to the marker, a spin and a shake.
 * Without a marker only the move is skipped.
 */
#include "effects/TitleTxtMve.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/tweens/Tweens.hpp"

namespace effects {

void TitleTxtMve::describe(platform::TypeBuilder<TitleTxtMve>& t) {
    using Self = TitleTxtMve;
    t.setting(RS_FIELD(mveToPosit))
        .setting(RS_FIELD(tme))
        .setting(RS_FIELD(shdRote))
        .setting(RS_FIELD(dly))
        .setting(RS_FIELD(dontShk));
}

void TitleTxtMve::start() {
    using platform::Ease;
    if (platform::SceneObject* marker = mveToPosit.get()) {
        // The destination is taken now; the marker may move later.
        platform::Vec3 to = marker->position();
        tweens().moveTo(object(), {.x = to.x, .y = to.y, .z = to.z, .time = tme, .delay = dly, .ease = Ease::OutQuad});
    }
    if (shdRote) tweens().rotateBy(object(), {.y = 1.f, .time = 2.f * tme, .delay = dly, .ease = Ease::OutQuad});
    // The shake waits a fixed 3 seconds whatever dly and tme are: with dly 1 and tme 2 it begins
    // just as the move lands.
    if (!dontShk) tweens().shake(object(), {.x = 0.2f, .time = 0.4f, .delay = 3.f});
}

}  // namespace effects
