#include "effects/EffectsComponents.hpp"

#include "platform/ComponentType.hpp"

namespace effects {

void registerEffectsComponents(platform::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace effects
