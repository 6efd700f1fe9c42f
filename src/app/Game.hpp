#pragma once
// The whole game as the engine sees it: every game component type, the shared
// fields and the pilot. The binary, the tests and the fuzz targets all use it.
#include "platform/app/AppOptions.hpp"

namespace platform {
class ComponentRegistry;
}

namespace game {

/// Registers the component types of every game folder (not the engine's own).
void registerComponents(platform::ComponentRegistry& registry);

platform::GameHooks hooks();

}  // namespace game
