#include "player/FreLimt.hpp"

namespace player {

void FreLimt::describe(platform::TypeBuilder<FreLimt>& t) {
    using Self = FreLimt;
    t.setting(RS_FIELD(thsSlder));
}

void FreLimt::start() {
    if (auto* s = thsSlder.get()) s->setValue(0.f);
}

void FreLimt::frame() {
    platform::Slider* s = thsSlder.get();
    if (AddFreLimt) {
        AddFreLimt = false;
        if (s) s->setValue(s->value() + SHOT_STEP);
    }
    // Counted in frames, not time: the drain goes on during a pause.
    if (s && s->value() > 0.f) s->setValue(s->value() - FRAME_DRAIN);
}

}  // namespace player
