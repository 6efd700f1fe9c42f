/*
 * Loads the named scene on the first input activity; the skipped flag stays set, so later frames
 * cannot ask again.
 */
#include "menus/SkipScreen.hpp"

#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"

namespace menus {

void SkipScreen::describe(platform::TypeBuilder<SkipScreen>& t) {
    using Self = SkipScreen;
    t.setting(RS_FIELD(sceneName)).shows("skipped", &Self::skipped_);
}

void SkipScreen::frame() {
    if (skipped_ || !input().anyActivity()) return;
    skipped_ = true;
    world().loadScene(sceneName);
}

}  // namespace menus
