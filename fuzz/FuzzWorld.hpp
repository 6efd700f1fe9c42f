#pragma once
// Every component type and recording services, made once per fuzzing process;
// worlds read their data from a scratch folder first, then the shipped assets,
// through the same files and reader the game uses.
#include <filesystem>
#include <fstream>

#include "ScratchDir.hpp"
#include "app/Game.hpp"
#include "platform/app/Engine.hpp"
#include "platform/app/EngineComponents.hpp"
#include "platform/app/FakeServices.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/Assets.hpp"
#include "state/SharedState.hpp"

struct FuzzWorld : platform::FakeServices {
    explicit FuzzWorld(const std::string& name) : dir(scratchDir(name)), assets(roots(dir)) {
        platform::registerEngineComponents(registry);
        game::registerComponents(registry);
    }
    /// A new world, so nothing a run loaded is cached for the next.
    std::unique_ptr<platform::Engine> freshWorld() {
        state::resetSharedState();
        return std::make_unique<platform::Engine>(services, registry, assets);
    }
    /// Writes the fuzzer's bytes as `<scratch>/<relative>`.
    void write(const std::string& relative, const uint8_t* data, size_t size) const {
        auto file = dir / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    static void run(platform::World& world, int frames) {
        for (int i = 0; i < frames; ++i) {
            world.input().beginFrame();
            world.runFrame(0.02);
        }
    }

    std::filesystem::path dir;
    platform::ComponentRegistry registry;
    platform::Assets assets;

private:
    static platform::Assets roots(const std::filesystem::path& first) {
        std::vector<std::filesystem::path> all{first};
        auto shipped = platform::Assets::discover(std::nullopt).roots();
        all.insert(all.end(), shipped.begin(), shipped.end());
        return platform::Assets(all);
    }
};
