#pragma once
// Makes its object throb: an endless scale swing on the chosen axes.
#include "platform/core/ComponentType.hpp"

namespace effects {

class Effect_Throb final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<Effect_Throb>& t);

    /// Scale factor of the throb on each chosen axis.
    float throbAmou = 0.f;
    /// Seconds of one swing.
    float throbTime = 0.f;
    bool scaleX = false;
    bool scaleY = false;
    /// x and y together.
    bool scaleAll = false;
    /// Seconds before the throb starts.
    float delay = 0.f;

    void start() override;
};

}  // namespace effects
