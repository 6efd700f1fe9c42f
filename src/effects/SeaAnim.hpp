#pragma once
// Swaps the object's sprite between two pictures at a set interval.
#include "platform/core/ComponentType.hpp"

namespace effects {

class SeaAnim final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<SeaAnim>& t);

    platform::SpriteRef SeaSpr_0, SeaSpr_1;
    /// Seconds between swaps.
    float chgeIntr = 0.f;

    void frame() override;

private:
    float tmr = 0.f;
};

}  // namespace effects
