/*
 * Starts one endless linear tween that lifts the object 0.25 units in a second and lowers it again
 * in the next.
 */
#include "effects/Tite_Chopp.hpp"

#include "platform/tweens/Tweens.hpp"

namespace effects {

void Tite_Chopp::describe(platform::TypeBuilder<Tite_Chopp>&) {}

void Tite_Chopp::start() {
    tweens().moveBy(object(),
                    {.y = 0.25f, .time = 1.f, .ease = platform::Ease::Linear, .loop = platform::Loop::PingPong});
}

}  // namespace effects
