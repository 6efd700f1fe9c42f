#pragma once
// The fire gauge: each normal shot raises it, and it drains a little every
// frame. It only shows how hard the player fires; nothing reads it.
#include "platform/core/ComponentType.hpp"
#include "platform/widgets/Slider.hpp"
#include "state/SharedState.hpp"

namespace player {

class FreLimt final : public platform::Component, public state::FreLimtState {
public:
    static void describe(platform::TypeBuilder<FreLimt>& t);

    // settings
    platform::CompRef<platform::Slider> thsSlder;

    /// Rise per normal shot, and drain per frame, in slider units.
    static constexpr float SHOT_STEP = 0.1f;
    static constexpr float FRAME_DRAIN = 0.001f;

    void start() override;
    void frame() override;
};

}  // namespace player
