#include "effects/SeaAnim.hpp"

#include "platform/core/FrameClock.hpp"
#include "platform/render/SpriteView.hpp"

namespace effects {

void SeaAnim::describe(platform::TypeBuilder<SeaAnim>& t) {
    using Self = SeaAnim;
    t.setting(RS_FIELD(SeaSpr_0)).setting(RS_FIELD(SeaSpr_1)).setting(RS_FIELD(chgeIntr)).shows(RS_FIELD(tmr));
}

void SeaAnim::frame() {
    tmr += time().delta();
    if (!(tmr > chgeIntr)) return;
    // The overshoot is dropped, so the waves keep a steady beat per frame count.
    tmr = 0.f;
    auto* view = object().get<platform::SpriteView>();
    if (!view) return;
    view->sprite = view->sprite == SeaSpr_0 ? SeaSpr_1 : SeaSpr_0;
}

}  // namespace effects
