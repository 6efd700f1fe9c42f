#include "enemies/EnemiesComponents.hpp"

#include "platform/ComponentType.hpp"

namespace enemies {

void registerEnemiesComponents(platform::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace enemies
