#pragma once
// One number for the whole state of a frame, so two runs can be compared
// frame by frame without writing every object out.
#include <cstdint>

#include <nlohmann/json.hpp>

namespace platform {

class World;

/// FNV-1a over the clock, every object's name, tag, active flag and exact
/// pose bits in creation order, the shared fields and the prefs.
uint64_t stateChecksum(World& world, const nlohmann::json& shared);

/// How often runs record a checksum, in frames.
inline constexpr uint64_t CHECKSUM_EVERY = 600;

}  // namespace platform
