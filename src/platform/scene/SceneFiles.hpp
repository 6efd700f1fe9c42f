#pragma once
// Scenes and prefabs from the asset folders, for one world: its SceneSource.
// Each scene is read afresh when it loads, or staged ahead (ScenesAhead); a
// prefab is read, validated and compiled into its template tree once, and
// kept for the run.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/SceneSource.hpp"
#include "platform/scene/JsonRead.hpp"
#include "platform/scene/ScenesAhead.hpp"

namespace platform {

class World;

class SceneFiles final : public SceneSource {
public:
    /// Only keeps `world`: it may be made before the world is.
    explicit SceneFiles(World& world) : world_(world), ahead_(world, *this) {}

    LoadErrors stageScene(const std::string& name, std::vector<SceneObject*>& roots) override;
    LoadErrors stageJson(const nlohmann::json& scene, const std::string& file,
                         std::vector<SceneObject*>& roots) override;
    std::shared_ptr<const Prefab> prefab(const std::string& name, LoadErrors& errors) override;

    void prepareScene(const std::string& name) override { ahead_.prepare(name); }
    void stageAhead() override { ahead_.step(); }
    LoadErrors takeScene(const std::string& name, std::vector<SceneObject*>& roots, bool& prepared) override;
    const std::vector<ReadyScene>& readyScenes() const override { return ahead_.ready(); }
    uint64_t scenesPrepared() const override { return ahead_.scenesPrepared(); }
    uint64_t stagingSlices() const override { return ahead_.slices(); }

    /// Prefab files read so far.
    std::size_t prefabsRead() const { return prefabsRead_; }
    /// Names of the prefabs loaded, loading or failed so far.
    std::unordered_set<std::string> prefabNames() const;
    /// Prefab files read ahead: until set back to null, a prefab loaded for
    /// the first time takes its file from here, not from disk.
    void readAheadFrom(std::unordered_map<std::string, ParsedFile>* files) { readAhead_ = files; }

private:
    World& world_;
    std::unordered_map<std::string, std::shared_ptr<Prefab>> prefabs_;
    std::size_t prefabsRead_ = 0;
    std::unordered_map<std::string, ParsedFile>* readAhead_ = nullptr;
    ScenesAhead ahead_;
};

}  // namespace platform
