/*
 * Loads scenes for one world and keeps its prefabs by name. Each scene load or prefab load gets
 * its own SceneLoader, so its object count starts at zero. Prefab loads nest: building one
 * prefab's objects asks for the prefabs they use. An entry in prefabs_ counts as loading until it
 * is marked valid or failed, and both the cycle check and the nesting limit rest on that.
 */
#include "platform/scene/SceneFiles.hpp"

#include "platform/scene/JsonRead.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace platform {

LoadErrors SceneFiles::stageScene(const std::string& name, std::vector<SceneObject*>& roots) {
    SceneLoader loader(world_);
    return loader.stageScene(name, roots);
}

LoadErrors SceneFiles::takeScene(const std::string& name, std::vector<SceneObject*>& roots, bool& prepared) {
    LoadErrors errors;
    prepared = ahead_.take(name, roots, errors);
    // Without a prepared scene, this load's own errors are returned and those passed to take are
    // dropped.
    if (!prepared) return stageScene(name, roots);
    return errors;
}

LoadErrors SceneFiles::stageJson(const nlohmann::json& scene, const std::string& file,
                                 std::vector<SceneObject*>& roots) {
    SceneLoader loader(world_);
    return loader.stageJson(scene, file, roots);
}

std::shared_ptr<const Prefab> SceneFiles::prefab(const std::string& name, LoadErrors& errors) {
    auto it = prefabs_.find(name);
    if (it != prefabs_.end()) {
        // Told once, when it failed: a prefab used many times is not read again each time.
        if (it->second->failed) {
            errors.push_back({it->second->file, "", "does not load (its errors are above)"});
            return nullptr;
        }
        return it->second;  // loaded, or loading (a cycle)
    }
    std::size_t loading = 0;
    for (auto& [n, known] : prefabs_) loading += !known->valid && !known->failed;
    // With 32 loads still unfinished, a 33rd is refused before it gets an entry.
    if (loading >= MAX_PREFAB_NESTING) {
        errors.push_back(
            {"prefabs/" + name + ".json", "",
             "nested too deep (more than " + std::to_string(MAX_PREFAB_NESTING) + " prefabs inside each other)"});
        return nullptr;
    }
    SceneLoader loader(world_);
    auto p = std::make_shared<Prefab>();
    p->name = name;
    // Stored before loading, so a prefab that leads back to itself finds this unfinished entry
    // instead of starting over.
    prefabs_[name] = p;
    ++prefabsRead_;
    std::size_t before = errors.size();
    ParsedFile* ahead = nullptr;
    // Nested loads erase their own entries from the same map; in an unordered_map that leaves
    // pointers to the other entries valid.
    if (readAhead_)
        if (auto found = readAhead_->find(name); found != readAhead_->end()) ahead = &found->second;
    bool loaded = loader.loadPrefab(*p, errors, ahead);
    if (ahead) readAhead_->erase(name);
    if (!loaded) {
        // New errors mean a bad prefab, remembered as failed. No new errors mean no file was
        // found, so the entry goes and a later request looks again.
        if (errors.size() > before)
            p->failed = true;
        else
            prefabs_.erase(name);
        return nullptr;
    }
    return p;
}

std::unordered_set<std::string> SceneFiles::prefabNames() const {
    std::unordered_set<std::string> names;
    for (auto& [name, prefab] : prefabs_) names.insert(name);
    return names;
}

}  // namespace platform
