#pragma once
namespace platform {
class World;
}  // namespace platform

namespace pilot {

/// --autopilot: a pilot that outlives scene loads flies whatever is loaded.
void engageAutopilot(platform::World& world);
/// The player takes the craft back (a replay taken over): the pilot goes at the frame's end.
void disengageAutopilot(platform::World& world);

}  // namespace pilot
