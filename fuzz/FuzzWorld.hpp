#pragma once
// One engine with every component type and recording services, made once per
// fuzzing process.
#include "app/Game.hpp"
#include "platform/app/EngineComponents.hpp"
#include "platform/services/FakeServices.hpp"
#include "platform/core/World.hpp"
#include "state/SharedState.hpp"

struct FuzzWorld : platform::FakeServices {
    FuzzWorld() : assets(platform::Assets::discover(std::nullopt)) {
        platform::registerEngineComponents(registry);
        game::registerComponents(registry);
        world = std::make_unique<platform::World>(services, registry, assets);
    }
    platform::ComponentRegistry registry;
    platform::Assets assets;
    std::unique_ptr<platform::World> world;
};
