/*
 * Starts one endless linear tween at start: y = 1 is a full turn, restarted every roteTme seconds,
 * so the spin keeps an even speed.
 */
#include "effects/Rotor.hpp"

#include "platform/tweens/Tweens.hpp"

namespace effects {

void Rotor::describe(platform::TypeBuilder<Rotor>& t) {
    using Self = Rotor;
    t.setting(RS_FIELD(roteTme));
}

void Rotor::start() {
    tweens().rotateBy(object(),
                      {.y = 1.f, .time = roteTme, .ease = platform::Ease::Linear, .loop = platform::Loop::Restart});
}

}  // namespace effects
