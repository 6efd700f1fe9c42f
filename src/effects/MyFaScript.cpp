#include "effects/MyFaScript.hpp"

#include "platform/core/FrameClock.hpp"
#include "platform/tweens/Tweens.hpp"

namespace effects {

void MyFaScript::describe(platform::TypeBuilder<MyFaScript>& t) {
    using Self = MyFaScript;
    t.setting(RS_FIELD(disappearTime)).setting(RS_FIELD(dly)).setting(RS_FIELD(isSplsh));
}

void MyFaScript::start() {
    // A smooth fade on fast displays; the splash runs at the same target.
    time().setTargetFps(600);
    tweens().fadeTo(object(), 0.f, {.time = disappearTime, .delay = dly, .ease = platform::Ease::Linear});
    if (isSplsh) tweens().fadeTo(object(), 1.f, {.time = disappearTime, .delay = 5.f, .ease = platform::Ease::Linear});
}

}  // namespace effects
