#pragma once
namespace platform {
class ComponentRegistry;
}
namespace player {
/// Registers every component type of this folder under its scene-file name.
void registerPlayerComponents(platform::ComponentRegistry& registry);
}  // namespace player
