/*
 * Starts linear ping-pong scale tweens once, at start, and leaves the motion to the tween service.
 * Changing a setting later does not alter a swing already handed over.
 */
#include "effects/Effect_Throb.hpp"

#include "platform/tweens/Tweens.hpp"

namespace effects {

void Effect_Throb::describe(platform::TypeBuilder<Effect_Throb>& t) {
    using Self = Effect_Throb;
    t.setting(RS_FIELD(throbAmou))
        .setting(RS_FIELD(throbTime))
        .setting(RS_FIELD(scaleX))
        .setting(RS_FIELD(scaleY))
        .setting(RS_FIELD(scaleAll))
        .setting(RS_FIELD(delay));
}

// The flags are independent: each one set adds its own swing.
void Effect_Throb::start() {
    // An axis given as nullopt is left out of the request, so scaleX alone asks for a change in x
    // only.
    auto swing = [&](std::optional<float> x, std::optional<float> y) {
        tweens().scaleBy(object(), {.x = x,
                                    .y = y,
                                    .time = throbTime,
                                    .delay = delay,
                                    .ease = platform::Ease::Linear,
                                    .loop = platform::Loop::PingPong});
    };
    if (scaleX) swing(throbAmou, std::nullopt);
    if (scaleY) swing(std::nullopt, throbAmou);
    if (scaleAll) swing(throbAmou, throbAmou);
}

}  // namespace effects
