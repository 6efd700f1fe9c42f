/*
 * Puts a Pilot on a persistent, tagged object and later finds it by that tag to remove it,
 * duplicates included.
 */
#include "pilot/Autopilot.hpp"

#include "pilot/Pilot.hpp"
#include "platform/core/World.hpp"

namespace pilot {

void engageAutopilot(platform::World& world) {
    platform::SceneObject& o = world.create("Autopilot");
    o.setPersistent(true);
    o.setTag(AUTOPILOT_TAG);
    o.add<Pilot>();
}

void disengageAutopilot(platform::World& world) {
    for (platform::SceneObject* o : world.findAllWithTag(AUTOPILOT_TAG)) world.remove(*o);
}

}  // namespace pilot
