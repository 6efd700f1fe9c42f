#include "app/Game.hpp"

#include <nlohmann/json.hpp>

#include "effects/EffectsComponents.hpp"
#include "enemies/EnemiesComponents.hpp"
#include "menus/MenusComponents.hpp"
#include "pilot/PilotComponents.hpp"
#include "player/PlayerComponents.hpp"
#include "stage/StageComponents.hpp"
#include "state/SharedState.hpp"

namespace game {

void registerComponents(platform::ComponentRegistry& registry) {
    stage::registerStageComponents(registry);
    player::registerPlayerComponents(registry);
    enemies::registerEnemiesComponents(registry);
    effects::registerEffectsComponents(registry);
    menus::registerMenusComponents(registry);
    pilot::registerPilotComponents(registry);
}

platform::GameHooks hooks() {
    return {registerComponents, state::resetSharedState, state::sharedStateJson, pilot::engageAutopilot};
}

}  // namespace game
