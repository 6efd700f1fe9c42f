#include "effects/PlayerFollow.hpp"

#include "platform/World.hpp"

namespace effects {

void PlayerFollow::describe(platform::TypeBuilder<PlayerFollow>& t) {
    using Self = PlayerFollow;
    t.setting(RS_FIELD(player)).op(RS_OP(FndPlyer));
}

void PlayerFollow::start() { schedule(&PlayerFollow::FndPlyer, 0.01f); }

// Looked up once only: a respawned craft is deliberately not picked up.
void PlayerFollow::FndPlyer() {
    platform::SceneObject* found = world().findWithTag("Player");
    player = found ? found->ref() : platform::ObjectRef{};
}

void PlayerFollow::lateFrame() {
    platform::SceneObject* p = player.get();
    if (!p || p->removed()) return;
    object().setPosition({p->position().x + 3.f, object().position().y, -27.f});
}

}  // namespace effects
