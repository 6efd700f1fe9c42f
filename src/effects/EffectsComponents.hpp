#pragma once
namespace platform {
class ComponentRegistry;
}
namespace effects {
/// Registers every component type of this folder under its scene-file name.
void registerEffectsComponents(platform::ComponentRegistry& registry);
}  // namespace effects
