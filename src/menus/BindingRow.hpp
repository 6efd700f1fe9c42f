#pragma once
// One key of one action in the options: a click (or Enter) waits for the next
// key or pad button and binds it; Escape cancels. A key bound elsewhere swaps
// places, and the options' message line says what happened.
#include "platform/core/ComponentType.hpp"
#include "platform/input/Action.hpp"

namespace menus {

class BindingRow final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<BindingRow>& t);

    platform::Action action = platform::Action::Climb;
    /// 0 and 1: the two keys; 2: the pad button.
    int32_t slot = 0;
    /// The label that shows the key.
    platform::ObjectRef TEXT_Value;
    /// The options panel (its OptionsMenu shows the messages).
    platform::ObjectRef options;

    void frame() override;
    void onDestroy() override;

    /// Waits for a key.
    void Capture();

private:
    void say(const std::string& text);
    bool waiting_ = false;
};

}  // namespace menus
