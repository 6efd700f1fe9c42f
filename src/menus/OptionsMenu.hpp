#pragma once
// The options panel itself: its message line, resetting the keys, closing.
#include "platform/core/ComponentType.hpp"

namespace menus {

class OptionsMenu final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<OptionsMenu>& t);

    /// The line that tells what a change did ("Z moved from Fire to Bomb").
    platform::ObjectRef TEXT_Message;
    platform::PrefabRef SFX_PressedButton;

    /// Every key and pad button back to its default.
    void ResetKeys();
    /// The first-flight card shows again at the next start of its stage.
    void ShowFlightCard();
    /// Back to the screen underneath.
    void Close();

    /// Rows tell the player here what happened.
    void say(const std::string& text);
};

}  // namespace menus
