#pragma once
namespace platform {
class World;
}  // namespace platform

namespace pilot {

/// --autopilot: a pilot that outlives scene loads flies whatever is loaded.
void engageAutopilot(platform::World& world);

}  // namespace pilot
