#pragma once
// One number for the whole state of a frame, so two runs can be compared
// frame by frame without writing every object out.
#include <cstdint>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/diag/Dump.hpp"

namespace platform {

class World;

/// FNV-1a over the clock, every object's name, tag, active flag and exact
/// pose bits in creation order and the shared fields: play state only, so a
/// recording replays to the same numbers whatever best score the player has.
uint64_t stateChecksum(World& world, const SharedWriter& shared);

/// How often runs record a checksum, in frames, at first.
inline constexpr uint64_t CHECKSUM_EVERY = 600;

/// The checksums of a run, in bounded memory: once MAX_KEPT are kept, every
/// other one is dropped and the interval doubles, so a run of any length keeps
/// evenly spaced checksums, the same ones for the same run.
class ChecksumTrail {
public:
    static constexpr std::size_t MAX_KEPT = 1024;
    /// Record a checksum when frame % every() == 0.
    uint64_t every() const { return every_; }
    void add(uint64_t frame, uint64_t checksum);
    /// [{"frame": N, "checksum": "16 hex digits"}, ...]
    nlohmann::json json() const;

private:
    uint64_t every_ = CHECKSUM_EVERY;
    std::vector<std::pair<uint64_t, uint64_t>> kept_;
};

}  // namespace platform
