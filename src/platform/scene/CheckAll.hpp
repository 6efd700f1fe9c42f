#pragma once
// What `rotorstorm --check` does: load every scene and prefab there is.
#include "platform/core/LoadError.hpp"

namespace platform {

class World;

/// Every error of every prefab and scene the world's assets hold; finding no
/// scene at all is an error too (a check of nothing must not pass).
LoadErrors checkAllData(World& world);

/// "a/scenes, b/scenes" for messages: where `folder` was looked for.
std::string searchedFolders(const class Assets& assets, const std::string& folder);

}  // namespace platform
