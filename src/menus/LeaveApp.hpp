#pragma once
// The quit button.
#include "platform/core/ComponentType.hpp"

namespace menus {

class LeaveApp final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<LeaveApp>& t);

    /// The button's press: ends the app at the end of the frame.
    void leave();
};

}  // namespace menus
