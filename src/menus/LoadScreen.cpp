#include "menus/LoadScreen.hpp"

#include "platform/core/World.hpp"
#include "platform/tweens/Tweens.hpp"

namespace menus {

void LoadScreen::describe(platform::TypeBuilder<LoadScreen>& t) {
    using Self = LoadScreen;
    t.setting(RS_FIELD(sceneName)).setting(RS_FIELD(SFX_PressedButton)).op(RS_OP(loadScene)).op(RS_OP(LodNw));
}

// Every press schedules its own load; the first one replaces the scene and
// takes the others with it.
void LoadScreen::loadScene() {
    // Staged and drawn while the button squeezes: the swap finds it ready.
    world().prepareScene(sceneName);
    schedule(&LoadScreen::LodNw, 0.75f);
    world().spawnInPlace(SFX_PressedButton);
    tweens().scaleBy(object(), {.x = 0.8f, .y = 0.8f, .time = 0.2f});
    tweens().scaleBy(object(), {.x = 1.2f, .y = 1.2f, .time = 0.2f, .delay = 0.11f});
}

void LoadScreen::LodNw() { world().loadScene(sceneName); }

}  // namespace menus
