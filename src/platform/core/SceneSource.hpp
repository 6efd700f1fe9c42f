#pragma once
// Where a world's scenes and prefabs come from: the files, read now or staged
// ahead while a load screen shows. Core declares what the world asks of them;
// scene/SceneFiles answers it, and the engine hands one to each world.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/AssetRefs.hpp"
#include "platform/core/LoadError.hpp"

namespace platform {

class SceneObject;

/// A scene staged ahead and not loaded yet.
struct ReadyScene {
    std::string name;
    std::vector<SceneObject*> roots;  ///< staged, never part of the world until loaded
    LoadErrors errors;                ///< when it does not load
};

class SceneSource {
public:
    /// Reads assets/scenes/<name>.json into staged roots; on errors `roots` is
    /// empty. What is staged ahead is left alone.
    virtual LoadErrors stageScene(const std::string& name, std::vector<SceneObject*>& roots) = 0;
    /// Builds staged roots from a scene description in memory.
    virtual LoadErrors stageJson(const nlohmann::json& scene, const std::string& file,
                                 std::vector<SceneObject*>& roots) = 0;
    /// The prefab `name`, loaded and validated on first use; errors are appended.
    virtual std::shared_ptr<const Prefab> prefab(const std::string& name, LoadErrors& errors) = 0;

    /// Asks for scene `name` to be staged ahead over the ends of the next frames.
    virtual void prepareScene(const std::string& name) = 0;
    /// The end of a frame that swapped no scene in: the next part of the staging.
    virtual void stageAhead() = 0;
    /// The scene `name` staged for a load now: the one made ahead, finished,
    /// when there is one (`prepared`), else read now. Every other scene made
    /// ahead is dropped.
    virtual LoadErrors takeScene(const std::string& name, std::vector<SceneObject*>& roots, bool& prepared) = 0;
    /// Scenes staged ahead and not loaded yet.
    virtual const std::vector<ReadyScene>& readyScenes() const = 0;
    /// How many scenes have been staged ahead so far: the renderer prepares
    /// their sprites when it changes.
    virtual uint64_t scenesPrepared() const = 0;
    /// Frames that have done some of the staging so far (the stats count them).
    virtual uint64_t stagingSlices() const = 0;

protected:
    ~SceneSource() = default;
};

}  // namespace platform
