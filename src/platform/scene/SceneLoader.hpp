#pragma once
// Turns scene and prefab JSON into staged objects. Everything is validated
// before anything joins the world; each error names file, JSON path, what was
// expected and what was found.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/AssetRefs.hpp"
#include "platform/core/LoadError.hpp"

namespace platform {

class World;
class SceneObject;
class LoadContext;
class ComponentType;
class Component;
struct ParsedFile;

class SceneLoader {
public:
    explicit SceneLoader(World& world) : world_(world) {}

    /// Reads assets/scenes/<name>.json into staged root objects. On errors the
    /// staged objects are already discarded and `roots` is empty.
    LoadErrors stageScene(const std::string& name, std::vector<SceneObject*>& roots);
    LoadErrors stageJson(const nlohmann::json& scene, const std::string& file, std::vector<SceneObject*>& roots);
    /// stageScene's parts, for a load made a slice at a time: the file (or
    /// why there is none), the scene's keys checked (false without an object
    /// list), each root of its list, then references resolved (every root
    /// discarded when anything failed).
    std::optional<std::filesystem::path> findScene(const std::string& name, LoadErrors& errors);
    bool openScene(const nlohmann::json& scene, LoadContext& ctx);
    SceneObject* buildRoot(const nlohmann::json& objects, std::size_t i, LoadContext& ctx);
    void closeScene(LoadContext& ctx, const LoadErrors& errors, std::vector<SceneObject*>& roots);
    /// Objects this loader has made so far, its prefabs' included.
    std::size_t made() const { return expanded_; }
    /// Reads and validates assets/prefabs/<prefab.name>.json into the
    /// prefab's template tree; `ahead`, that file as found and read ahead,
    /// stands in for finding and reading it (and is used up).
    bool loadPrefab(Prefab& prefab, LoadErrors& errors, ParsedFile* ahead = nullptr);
    /// Reads `value` into a scratch component of `type` as a load of `file`
    /// would read setting `setting` at `path`: the loader's own errors, and
    /// nothing joins the world. "#id" references are not followed (no other
    /// object exists here); a whole-file load checks them.
    /// Reads every setting of a component description (all keys but "type")
    /// into `c`, as a load of `file` would at `path`; "#id"s are not followed.
    LoadErrors readSettings(Component& c, const nlohmann::json& desc, const std::string& file, const std::string& path);
    LoadErrors checkSetting(const ComponentType& type, const std::string& setting, const nlohmann::json& value,
                            const std::string& file, const std::string& path);

private:
    using json = nlohmann::json;
    SceneObject* build(const json& desc, const std::string& path, SceneObject* parent, LoadContext& ctx);
    /// An object description, under the expansion limit, its unknown keys reported.
    bool admit(const json& desc, const std::string& path, LoadContext& ctx);
    /// A copy of the named prefab, its "set" overrides read in.
    SceneObject* instantiate(const json& desc, const std::string& path, SceneObject* parent, LoadContext& ctx);
    void readOverrides(SceneObject& o, const json& set, const std::string& path, LoadContext& ctx);
    /// A new object with the listed components.
    SceneObject* create(const json& desc, const std::string& path, SceneObject* parent, LoadContext& ctx);
    void readComponents(SceneObject& o, const json& list, const std::string& path, LoadContext& ctx);
    /// "id", "name" and "tag".
    void readIdentity(SceneObject& o, const json& desc, const std::string& path, LoadContext& ctx);
    /// "active" and "persistent".
    void readFlags(SceneObject& o, const json& desc, const std::string& path, LoadContext& ctx);
    /// "position", "rotation" and "scale".
    void readTransform(SceneObject& o, const json& desc, const std::string& path, LoadContext& ctx);
    void buildChildren(SceneObject& o, const json& desc, const std::string& path, LoadContext& ctx);
    World& world_;
    /// Objects this load has made so far, its prefabs' included.
    std::size_t expanded_ = 0;
    bool overExpanded_ = false;
};

}  // namespace platform
