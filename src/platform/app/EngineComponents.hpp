#pragma once
namespace platform {
class ComponentRegistry;
/// Registers the engine's own component types (Camera, SpriteView, Body, ...).
void registerEngineComponents(ComponentRegistry& registry);
}  // namespace platform
