#pragma once
// The button that brings up the options over the screen it is on (the title,
// the pause dialog); closing them comes back to exactly where the player was.
#include "platform/core/ComponentType.hpp"

namespace menus {

class OpenOptions final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<OpenOptions>& t);

    /// The options panel.
    platform::PrefabRef Prf_Options;
    /// Click sound, spawned in place on a press.
    platform::PrefabRef SFX_PressedButton;

    /// The button's press: one panel at a time.
    void Open();

private:
    platform::ObjectRef shown_;
};

}  // namespace menus
