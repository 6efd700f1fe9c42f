// Prefabs are read and checked once, when a scene first needs them; spawning
// then copies the ready template. A shipped stage played on a copy of the
// shipped files must play exactly the same once those files are gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "app/Game.hpp"
#include "platform/app/Engine.hpp"
#include "platform/app/EngineComponents.hpp"
#include "platform/app/FakeServices.hpp"
#include "platform/core/World.hpp"
#include "platform/diag/StateChecksum.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "state/SharedState.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
namespace fs = std::filesystem;

namespace {

struct Played {
    uint64_t checksum = 0;
    std::set<std::string> spawned;  // names of objects that came in during play
};

// Stage01 with the fire key tapped and the craft nudged up and down, as a player would.
Played playStage01(const std::vector<fs::path>& roots, const fs::path* removeAfterLoad) {
    state::resetSharedState();
    FakeServices fakes(7);
    ComponentRegistry registry;
    registerEngineComponents(registry);
    game::registerComponents(registry);
    Assets assets(roots);
    Engine engine(fakes.services, registry, assets);
    World& world = engine.world();
    EXPECT_TRUE(world.loadSceneNow("Stage01").empty());
    if (removeAfterLoad) fs::remove_all(*removeAfterLoad);

    std::string script;
    for (int f = 400; f < 2400; f += 12)
        script += std::to_string(f) + " down space\n" + std::to_string(f + 6) + " up space\n";
    for (int f = 500; f < 2400; f += 300)
        script += std::to_string(f) + " down " + (f % 600 ? "q" : "a") + "\n" + std::to_string(f + 40) + " up " +
                  (f % 600 ? "q" : "a") + "\n";
    LoadErrors errors;
    ScriptedInput input = ScriptedInput::parse(script, "play", errors);
    EXPECT_TRUE(errors.empty()) << describe(errors);

    Played p;
    uint64_t newest = world.objects().back()->serial();
    for (uint64_t frame = 1; frame <= 2400; ++frame) {
        world.input().beginFrame();
        input.apply(frame, world);
        world.runFrame(0.01);
        for (SceneObject* o : world.objects())
            if (o->serial() > newest) p.spawned.insert(o->name());
        newest = std::max(newest, world.objects().back()->serial());
    }
    p.checksum = stateChecksum(world, state::writeSharedState);
    return p;
}

TEST(CompiledPrefabs, AShippedStagePlaysTheSameWhenItsFilesAreGoneAfterLoading) {
    fs::path copy = testing_support::tempDir("compiled");
    std::vector<fs::path> roots;
    Assets shipped = Assets::discover(std::nullopt);
    for (const fs::path& root : shipped.roots()) {
        fs::path to = copy / std::to_string(roots.size());
        fs::copy(root, to, fs::copy_options::recursive);
        roots.push_back(to);
    }
    Played withFiles = playStage01(roots, nullptr);
    Played without = playStage01(roots, &copy);
    ASSERT_FALSE(fs::exists(copy));
    // Shots, explosions, popups and trail puffs all came from templates.
    for (const char* name : {"shot", "explo_small", "puff"}) EXPECT_TRUE(without.spawned.count(name)) << name;
    EXPECT_EQ(without.spawned, withFiles.spawned);
    EXPECT_EQ(without.checksum, withFiles.checksum);
}

}  // namespace
