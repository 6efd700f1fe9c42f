/*
 * Starts preparing the next scene at once, then leaves the rest to two scheduled calls: one loads
 * that scene after the set time, the other reveals the loading label.
 */
#include "menus/ScreenMang.hpp"

#include "platform/core/FrameClock.hpp"
#include "platform/core/World.hpp"

namespace menus {

void ScreenMang::describe(platform::TypeBuilder<ScreenMang>& t) {
    using Self = ScreenMang;
    t.setting(RS_FIELD(time))
        .setting(RS_FIELD(sceneString))
        .setting(RS_FIELD(TEXT_Loading))
        .op(RS_OP(loadScene))
        .op(RS_OP(loadingText));
}

void ScreenMang::start() {
    // The `time` setting hides the engine clock's accessor here.
    Component::time().setTargetFps(600);
    schedule(&ScreenMang::loadScene, time);
    // Made ready while this screen shows.
    world().prepareScene(sceneString);
    if (platform::SceneObject* text = TEXT_Loading.get()) text->setActive(false);
    // With a time below 5 the scene load falls due before this call.
    schedule(&ScreenMang::loadingText, 5.f);
}

void ScreenMang::loadScene() { world().loadScene(sceneString); }

void ScreenMang::loadingText() {
    if (platform::SceneObject* text = TEXT_Loading.get()) text->setActive(true);
}

}  // namespace menus
