#pragma once
// The craft's shield picture and protection: up for 3 s on a respawned craft,
// for 6 s after a shield pick-up. Each raise schedules its own lowering, and
// the first one due lowers the shield, even if a younger raise followed.
#include "platform/core/ComponentType.hpp"
#include "state/SharedState.hpp"

namespace player {

class SW_Shield final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<SW_Shield>& t);

    // settings
    /// On the respawned craft's shield: raised at start for 3 s.
    bool isRspnChpr = false;
    platform::PrefabRef SFX_ShldAve;  ///< sound spawned at each raise

    void start() override;
    void frame() override;

    // named operation (scheduled by name)
    /// Lowers the shield: stops the picture's tweens, hides it, unprotects the craft.
    void TnOfShld();

private:
    void raise(float seconds);
    void show(bool shown);
};

}  // namespace player
