#pragma once
// The ghost: the player's best kept run through a stage, flown alongside as a
// picture only. It is drawn, never part of the world, so it touches nothing
// and no checksum sees it.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"

namespace platform {

/// The craft through one stage, every CRAFT_EVERY_SECONDS of game time from
/// the stage's start.
struct GhostTrack {
    std::vector<Vec2> craft;
    int32_t score = 0;  ///< of the run it comes from
};

/// For every scene the kept runs in `folder` flew, the track of the
/// best-scoring run through it (its first pass). Reads files: before play.
std::map<std::string, GhostTrack> loadGhostTracks(const std::filesystem::path& folder);

/// Where the ghost is `seconds` of game time into its stage, between two
/// marks; nothing once its run had left the stage.
std::optional<Vec2> ghostAt(const GhostTrack& track, double seconds);

}  // namespace platform
