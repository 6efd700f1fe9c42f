#pragma once
// State of one file being turned into objects: the errors found so far, the
// "#id"s seen, and the references to resolve once every object exists.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/AssetRefs.hpp"
#include "platform/core/LoadError.hpp"
#include "platform/core/ObjectRef.hpp"

namespace platform {

class World;
class SceneObject;

class LoadContext {
public:
    LoadContext(World& world, std::string file, LoadErrors& errors)
        : world_(world), file_(std::move(file)), errors_(errors) {}

    World& world() const { return world_; }
    const std::string& file() const { return file_; }
    void error(const std::string& path, std::string message) { errors_.push_back({file_, path, std::move(message)}); }
    void expected(const std::string& path, const std::string& what, const nlohmann::json& got);
    std::size_t errorCount() const { return errors_.size(); }

    /// The object whose settings are being read (a widget binding's default target).
    SceneObject* current = nullptr;

    void addId(const std::string& id, ObjectRef ref) { ids_[id] = ref; }
    /// Calls `fix` once all objects exist, with the object that `"#id"` names;
    /// an unknown id is an error at `path`.
    void deferRef(const std::string& id, const std::string& path, std::function<void(SceneObject&)> fix);
    /// Calls `fix` with `object` once all objects (and their components) exist.
    void deferOn(ObjectRef object, const std::string& path, std::function<void(SceneObject&)> fix);
    /// Runs every deferred fix; unknown ids become errors.
    void resolve();

    /// Errors for a sprite, sound or prefab that does not exist, or a sprite
    /// file that cannot be drawn. The scene loader answers these from the
    /// asset folders, which live above core.
    virtual bool checkSprite(const std::string& path, const std::string& name) = 0;
    virtual bool checkSound(const std::string& path, const std::string& name) = 0;
    /// Errors for a scene name that is empty or names no scene file.
    virtual bool checkScene(const std::string& path, const std::string& name) = 0;
    virtual PrefabRef prefab(const std::string& path, const std::string& name) = 0;

protected:
    ~LoadContext() = default;
    LoadErrors& errors() { return errors_; }

private:
    struct Fix {
        std::string id, path;
        ObjectRef direct;
        std::function<void(SceneObject&)> fix;
    };
    World& world_;
    std::string file_;
    LoadErrors& errors_;
    std::unordered_map<std::string, ObjectRef> ids_;
    std::vector<Fix> fixes_;
};

/// Short JSON text of a found value for messages, e.g. "fast" or 12 or an object.
std::string describeJson(const nlohmann::json& j);

}  // namespace platform
