#pragma once
namespace platform {
class ComponentRegistry;
}
namespace enemies {
/// Registers every component type of this folder under its scene-file name.
void registerEnemiesComponents(platform::ComponentRegistry& registry);
}  // namespace enemies
