#pragma once
// One engine with every component type and recording services, made once per
// fuzzing process.
#include "app/Game.hpp"
#include "platform/AppConfig.hpp"
#include "platform/AudioOut.hpp"
#include "platform/EngineComponents.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Random.hpp"
#include "platform/RecordingServices.hpp"
#include "platform/World.hpp"
#include "state/SharedState.hpp"

struct FuzzWorld {
    FuzzWorld() : assets(platform::Assets::discover(std::nullopt)) {
        platform::registerEngineComponents(registry);
        game::registerComponents(registry);
        world = std::make_unique<platform::World>(services, registry, assets);
    }
    platform::Prefs prefs;
    platform::Random random;
    platform::Log log{false};
    platform::RecordingAds ads;
    platform::RecordingGames games;
    platform::SilentAudio audio;
    platform::RecordingSystem system;
    platform::AppConfig config;
    platform::ComponentRegistry registry;
    platform::Assets assets;
    platform::Services services{prefs, random, log, ads, games, audio, system, config};
    std::unique_ptr<platform::World> world;
};
