#pragma once
// One number for the scene and prefab files a run can load, so a replay made
// on other data is told apart from one that went wrong.
#include <cstdint>

namespace platform {

class Assets;

/// FNV-1a over the name and bytes of every scene and prefab file the assets
/// resolve to (the first root that has a name wins, as loading does), by name.
/// Reads the files: call it before play, never in a frame.
uint64_t contentHash(const Assets& assets);

}  // namespace platform
