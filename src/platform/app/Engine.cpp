#include "platform/app/Engine.hpp"

#include <memory>

#include "platform/core/Random.hpp"
#include "platform/input/PlayerBindings.hpp"
#include "platform/settings/PlayerSettings.hpp"

namespace platform {

Engine::Engine(Services& services, const ComponentRegistry& registry, const Assets& assets)
    // The scene files only keep the world, made next, until a scene is asked of them.
    : tweens_(services.random), scenes_(*std::addressof(world_)), world_(services, registry, assets, *this, scenes_) {
    physics_.emplace(world_);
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

}  // namespace platform
