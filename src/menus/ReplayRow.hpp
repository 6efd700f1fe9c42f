#pragma once
// One line of the REPLAYS screen: a kept run (date, name, score, stages,
// length) that a press shows as a replay.
#include "platform/core/ComponentType.hpp"

namespace menus {

class ReplayRow final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<ReplayRow>& t);

    /// Which kept run, newest first (0 is the last one played).
    int32_t index = 0;
    /// The label that shows it.
    platform::ObjectRef TEXT_Run;
    platform::PrefabRef SFX_PressedButton;

    /// Shown from the list each frame: a run saved meanwhile comes in at the top.
    void frame() override;
    /// A press: the app shows the run, then comes back here.
    void Watch();
};

}  // namespace menus
