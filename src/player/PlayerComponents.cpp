#include "player/PlayerComponents.hpp"

#include "platform/ComponentType.hpp"

namespace player {

void registerPlayerComponents(platform::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace player
