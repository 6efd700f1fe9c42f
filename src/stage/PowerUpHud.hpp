#pragma once
// The HUD's line of the power-ups in force (multi-fire, quick-fire,
// multi-bomb, shield), each with the seconds it has left. It reads the
// switches and the pending switch-offs; it changes neither.
#include "platform/core/ComponentType.hpp"
#include "platform/widgets/TextLabel.hpp"

namespace stage {

class PowerUpHud final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<PowerUpHud>& t);

    platform::CompRef<platform::TextLabel> TEXT_PowerUps;

    void start() override;
    void frame() override;
};

}  // namespace stage
