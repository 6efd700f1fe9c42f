/*
 * Starts a fade and a move side by side; the two flags choose the direction.
 */
#include "effects/TEXT_FlyUp.hpp"

#include "platform/tweens/Tweens.hpp"

namespace effects {

void TEXT_FlyUp::describe(platform::TypeBuilder<TEXT_FlyUp>& t) {
    using Self = TEXT_FlyUp;
    t.setting(RS_FIELD(flyUp)).setting(RS_FIELD(flyDown));
}

void TEXT_FlyUp::start() {
    using platform::Ease;
    // The fade lasts 2 s and each move 1.5 s, so the last half second of fading happens in place.
    tweens().fadeTo(object(), 0.f, {.time = 2.f, .ease = Ease::Linear});
    if (!flyUp && !flyDown) tweens().moveBy(object(), {.x = -1.5f, .y = 1.5f, .time = 1.5f, .ease = Ease::Linear});
    if (flyUp) tweens().moveBy(object(), {.y = 2.f, .time = 1.5f, .ease = Ease::Linear});
    if (flyDown) tweens().moveBy(object(), {.y = -2.f, .time = 1.5f, .ease = Ease::Linear});
}

}  // namespace effects
