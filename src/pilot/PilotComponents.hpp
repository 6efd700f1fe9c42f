#pragma once
namespace platform {
class ComponentRegistry;
class World;
}  // namespace platform

namespace pilot {

void registerPilotComponents(platform::ComponentRegistry& registry);

/// --autopilot: a pilot that outlives scene loads flies whatever is loaded.
void engageAutopilot(platform::World& world);

}  // namespace pilot
