#pragma once
// Turns presses of the on-screen buttons into the control fields the craft
// reads; climb, shot and bomb are taken only while a craft is in play.
#include "platform/core/ComponentType.hpp"
#include "state/SharedState.hpp"

namespace stage {

class CtrlButtons final : public platform::Component, public state::CtrlButtonsState {
public:
    static void describe(platform::TypeBuilder<CtrlButtons>& t);

    void start() override;
    void frame() override;

    // Bound to buttons.
    void ForceUp();
    void ForceDwn();
    void ForceOff();
    void Bomb();
    void Shot();
};

}  // namespace stage
