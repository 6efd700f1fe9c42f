#include "platform/app/Engine.hpp"

#include "platform/core/Random.hpp"
#include "platform/input/PlayerBindings.hpp"
#include "platform/settings/PlayerSettings.hpp"

namespace platform {

Engine::Engine(Services& services, const ComponentRegistry& registry, const Assets& assets)
    : tweens_(services.random), world_(services, registry, assets, *this) {
    physics_.emplace(world_);
    scenes_.emplace(world_);
}

void Engine::inputStep() {
    // The engine follows the player's settings each frame: the options screen
    // changes them while the game runs.
    const PlayerSettings& s = world_.services().settings;
    input_.useBindings(&world_.services().bindings.bindings());
    input_.autoFire = s.on(Choice::AutoFire);
    input_.touchButtons = static_cast<TouchButtons>(s.value(Choice::TouchButtons));
    tweens_.reduceMotion = s.on(Choice::ReduceMotion);
    input_.advance(world_.time().delta());
    focus_.step(world_);
}

void Engine::physicsStep(float seconds) {
    physics_->step(seconds);
    physics_->deliverContacts();
}

void Engine::interpolate(float alpha) { physics_->interpolate(alpha); }

void Engine::advanceTweens(float gameSeconds) { tweens_.advance(gameSeconds); }

std::unique_ptr<SceneStaging> Engine::beginStaging(const std::string& name) {
    return scenes_->beginStaging(name);
}

LoadErrors Engine::stageScene(const std::string& name, std::vector<SceneObject*>& roots) {
    return scenes_->stageScene(name, roots);
}

LoadErrors Engine::stageJson(const nlohmann::json& scene, const std::string& file, std::vector<SceneObject*>& roots) {
    return scenes_->stageJson(scene, file, roots);
}

std::shared_ptr<const Prefab> Engine::prefab(const std::string& name, LoadErrors& errors) {
    return scenes_->prefab(name, errors);
}

}  // namespace platform
