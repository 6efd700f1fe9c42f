#pragma once
namespace platform {
class ComponentRegistry;
}
namespace stage {
/// Registers every component type of this folder under its scene-file name.
void registerStageComponents(platform::ComponentRegistry& registry);
}  // namespace stage
