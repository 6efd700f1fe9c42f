/*
 * Runs one linear tween from start: the object moves by the offset over tme seconds after waiting
 * dly. With Loope it then plays back and forth endlessly; otherwise it stays where the single move
 * ends.
 */
#include "effects/My_AutoMve.hpp"

#include "platform/tweens/Tweens.hpp"

namespace effects {

void My_AutoMve::describe(platform::TypeBuilder<My_AutoMve>& t) {
    using Self = My_AutoMve;
    t.setting(RS_FIELD(XmveAmnt))
        .setting(RS_FIELD(YmveAmnt))
        .setting(RS_FIELD(Loope))
        .setting(RS_FIELD(tme))
        .setting(RS_FIELD(dly));
}

void My_AutoMve::start() {
    tweens().moveBy(object(), {.x = XmveAmnt,
                               .y = YmveAmnt,
                               .time = tme,
                               .delay = dly,
                               .ease = platform::Ease::Linear,
                               .loop = Loope ? platform::Loop::PingPong : platform::Loop::None});
}

}  // namespace effects
