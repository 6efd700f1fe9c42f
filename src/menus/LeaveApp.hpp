#pragma once
// The quit button, which asks first.
#include "platform/core/ComponentType.hpp"

namespace menus {

class LeaveApp final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<LeaveApp>& t);

    /// The question shown before the app ends (none: it ends at once).
    platform::ObjectRef question;
    platform::PrefabRef SFX_PressedButton;

    /// The quit button's press: asks the question.
    void Ask();
    /// "No": the question goes.
    void Stay();
    /// "Yes": ends the app at the end of the frame.
    void leave();
};

}  // namespace menus
