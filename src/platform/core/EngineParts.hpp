#pragma once
// The parts of the engine a world runs but core does not define: the keys and
// the menus' focus, physics, tweens, scene and prefab files. They live in
// folders above core; the engine that builds the world (platform/app/Engine)
// implements this, and the world calls each step at its place in the frame.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/AssetRefs.hpp"
#include "platform/core/LoadError.hpp"
#include "platform/core/SceneStaging.hpp"

namespace platform {

class Input;
class MenuFocus;
class Physics;
class SceneObject;
class Tweens;

class EngineParts {
public:
    /// The frame's input step: the player's settings, then the keys and the menus.
    virtual void inputStep() = 0;
    /// One fixed physics step of `seconds`, then its contacts delivered.
    virtual void physicsStep(float seconds) = 0;
    /// Shows moving bodies `alpha` (0..1) of the way to the next fixed step.
    virtual void interpolate(float alpha) = 0;
    /// Advances the tweens by the frame's `gameSeconds`.
    virtual void advanceTweens(float gameSeconds) = 0;

    /// Reads assets/scenes/<name>.json into staged roots; on errors `roots` is empty.
    virtual LoadErrors stageScene(const std::string& name, std::vector<SceneObject*>& roots) = 0;
    /// stageScene a slice at a time.
    virtual std::unique_ptr<SceneStaging> beginStaging(const std::string& name) = 0;
    /// Builds staged roots from a scene description in memory.
    virtual LoadErrors stageJson(const nlohmann::json& scene, const std::string& file,
                                 std::vector<SceneObject*>& roots) = 0;
    /// The prefab `name`, loaded and validated on first use; errors are appended.
    virtual std::shared_ptr<const Prefab> prefab(const std::string& name, LoadErrors& errors) = 0;

    virtual Input& input() = 0;
    virtual MenuFocus& focus() = 0;
    virtual Physics& physics() = 0;
    virtual Tweens& tweens() = 0;

protected:
    ~EngineParts() = default;
};

}  // namespace platform
