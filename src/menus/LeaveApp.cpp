/*
 * Offers the scene one operation, leave, which asks the system service to quit.
 */
#include "menus/LeaveApp.hpp"

#include "platform/core/Services.hpp"
#include "platform/services/System.hpp"

namespace menus {

void LeaveApp::describe(platform::TypeBuilder<LeaveApp>& t) {
    using Self = LeaveApp;
    t.op(RS_OP(leave));
}

void LeaveApp::leave() { services().system.quit(); }

}  // namespace menus
