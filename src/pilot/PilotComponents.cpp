/*
 * Registers Pilot and AttractMode by name, and can add a persistent object whose tag makes a Pilot
 * with a returnScene stand aside.
 */
#include "pilot/PilotComponents.hpp"

#include "pilot/AttractMode.hpp"
#include "pilot/Pilot.hpp"
#include "platform/core/World.hpp"

namespace pilot {

void registerPilotComponents(platform::ComponentRegistry& registry) {
    registry.add<Pilot>("Pilot");
    registry.add<AttractMode>("AttractMode");
}

void engageAutopilot(platform::World& world) {
    platform::SceneObject& o = world.create("Autopilot");
    o.setPersistent(true);
    o.setTag(AUTOPILOT_TAG);
    o.add<Pilot>();
}

}  // namespace pilot
