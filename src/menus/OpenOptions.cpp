/*
 * Spawns the options panel and keeps a reference to it; while that still resolves, further presses
 * only click.
 */
#include "menus/OpenOptions.hpp"

#include "platform/core/World.hpp"

namespace menus {

void OpenOptions::describe(platform::TypeBuilder<OpenOptions>& t) {
    using Self = OpenOptions;
    t.setting(RS_FIELD(Prf_Options)).setting(RS_FIELD(SFX_PressedButton)).op(RS_OP(Open)).shows("shown", &Self::shown_);
}

void OpenOptions::Open() {
    world().spawnInPlace(SFX_PressedButton);
    // Comes after the click, so a refused press is still heard.
    if (shown_.get()) return;
    if (platform::SceneObject* panel = world().spawnInPlace(Prf_Options)) shown_ = panel->ref();
}

}  // namespace menus
