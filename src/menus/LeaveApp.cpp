/*
 * Puts a question between the quit button and the end of the app: Ask shows it, Stay hides it, and
 * leave quits.
 */
#include "menus/LeaveApp.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/Services.hpp"
#include "platform/core/World.hpp"
#include "platform/services/System.hpp"

namespace menus {

void LeaveApp::describe(platform::TypeBuilder<LeaveApp>& t) {
    using Self = LeaveApp;
    t.setting(RS_FIELD(question)).setting(RS_FIELD(SFX_PressedButton)).op(RS_OP(Ask)).op(RS_OP(Stay)).op(RS_OP(leave));
}

void LeaveApp::Ask() {
    platform::SceneObject* q = question.get();
    // With no question to show, the press quits at once, before the click sound is spawned.
    if (!q) return leave();
    world().spawnInPlace(SFX_PressedButton);
    q->setActive(true);
}

void LeaveApp::Stay() {
    world().spawnInPlace(SFX_PressedButton);
    if (platform::SceneObject* q = question.get()) q->setActive(false);
}

void LeaveApp::leave() { services().system.quit(); }

}  // namespace menus
