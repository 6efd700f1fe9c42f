/*
 * Starts a single linear tween of 100 units left over 40 seconds, 2.5 a second.
 */
#include "effects/BGmve.hpp"

#include "platform/tweens/Tweens.hpp"

namespace effects {

void BGmve::describe(platform::TypeBuilder<BGmve>&) {}

void BGmve::start() { tweens().moveBy(object(), {.x = -100.f, .time = 40.f, .ease = platform::Ease::Linear}); }

}  // namespace effects
