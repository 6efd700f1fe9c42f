#include "menus/MenusComponents.hpp"

#include "platform/ComponentType.hpp"

namespace menus {

void registerMenusComponents(platform::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace menus
