/*
 * Looks the craft up by tag a moment after start, then in each late frame places this object at a
 * position worked out from the craft's and its own.
 */
#include "effects/PlayerFollow.hpp"

#include "platform/core/World.hpp"
#include "state/CameraFollow.hpp"
#include "state/Tags.hpp"

namespace effects {

void PlayerFollow::describe(platform::TypeBuilder<PlayerFollow>& t) {
    using Self = PlayerFollow;
    t.setting(RS_FIELD(player)).op(RS_OP(FndPlyer));
}

void PlayerFollow::start() { schedule(&PlayerFollow::FndPlyer, 0.01f); }

// Looked up once only: a respawned craft is deliberately not picked up.
void PlayerFollow::FndPlyer() {
    platform::SceneObject* found = world().findWithTag(state::tags::PLAYER);
    // A failed look-up clears the reference, even one set in the scene, and lateFrame() then
    // leaves the object alone.
    player = found ? found->ref() : platform::ObjectRef{};
}

void PlayerFollow::lateFrame() {
    platform::SceneObject* p = player.get();
    // Once the craft is removed, the object keeps its last position.
    if (!p || p->removed()) return;
    object().setPosition(state::followPosition(p->position(), object().position()));
}

}  // namespace effects
