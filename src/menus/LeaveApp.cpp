#include "menus/LeaveApp.hpp"

#include "platform/Services.hpp"
#include "platform/System.hpp"

namespace menus {

void LeaveApp::describe(platform::TypeBuilder<LeaveApp>& t) {
    using Self = LeaveApp;
    t.op(RS_OP(leave));
}

void LeaveApp::leave() { services().system.quit(); }

}  // namespace menus
