#pragma once
namespace platform {
class ComponentRegistry;
}
namespace menus {
/// Registers every component type of this folder under its scene-file name.
void registerMenusComponents(platform::ComponentRegistry& registry);
}  // namespace menus
