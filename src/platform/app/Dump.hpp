#pragma once
#include <nlohmann/json.hpp>

namespace platform {

class World;
class Log;

/// The state dump written by --dump: frame, clock, scene, the scenes loaded
/// so far, the shared fields
/// (given by the caller), prefs, every object and the log.
nlohmann::json dumpState(World& world, const nlohmann::json& shared, const Log& log);

}  // namespace platform
