#pragma once
// Scenes and prefabs from the asset folders, for one world. Each scene is read
// afresh when it loads; a prefab is read, validated and compiled into its
// template tree once, and kept for the run.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/AssetRefs.hpp"
#include "platform/core/LoadError.hpp"
#include "platform/core/SceneStaging.hpp"

namespace platform {

class SceneObject;
class World;

class SceneFiles {
public:
    explicit SceneFiles(World& world) : world_(world) {}

    /// Reads assets/scenes/<name>.json into staged roots; on errors `roots` is empty.
    LoadErrors stageScene(const std::string& name, std::vector<SceneObject*>& roots);
    /// stageScene a slice at a time.
    std::unique_ptr<SceneStaging> beginStaging(const std::string& name);
    /// Builds staged roots from a scene description in memory.
    LoadErrors stageJson(const nlohmann::json& scene, const std::string& file, std::vector<SceneObject*>& roots);
    /// The prefab `name`, loaded and validated on first use; errors are appended.
    std::shared_ptr<const Prefab> prefab(const std::string& name, LoadErrors& errors);

private:
    World& world_;
    std::unordered_map<std::string, std::shared_ptr<Prefab>> prefabs_;
    std::size_t prefabsRead_ = 0;  // prefab files read so far
};

}  // namespace platform
