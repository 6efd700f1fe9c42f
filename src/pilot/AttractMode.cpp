#include "pilot/AttractMode.hpp"

#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"

namespace pilot {

void AttractMode::describe(platform::TypeBuilder<AttractMode>& t) {
    using Self = AttractMode;
    t.setting(RS_FIELD(idleTme));
    t.setting(RS_FIELD(demoScene)).shows("idle", &Self::idle_);
}

void AttractMode::frame() {
    if (input().anyActivity()) {
        idle_ = 0.f;
        asked_ = false;
        return;
    }
    // Real seconds: the title may be paused or slowed, the player is not.
    idle_ += time().unscaledDelta();
    // The demo is made ready a little before it starts.
    if (!asked_ && idle_ >= idleTme - PREPARE_SECONDS && !demoScene.empty()) {
        asked_ = true;
        world().prepareScene(demoScene);
    }
    if (idle_ >= idleTme && !demoScene.empty()) {
        idle_ = 0.f;
        world().loadScene(demoScene);
    }
}

}  // namespace pilot
