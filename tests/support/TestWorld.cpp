#include "support/TestWorld.hpp"

#include <atomic>
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/Game.hpp"
#include "platform/EngineComponents.hpp"
#include "state/SharedState.hpp"

namespace testing_support {

namespace fs = std::filesystem;

TestWorld::TestWorld(std::vector<fs::path> extraAssets, uint64_t seed) : FakeServices(seed) {
    state::resetSharedState();
    platform::registerEngineComponents(registry);
    game::registerComponents(registry);
    auto shipped = platform::Assets::discover(std::nullopt).roots();
    extraAssets.insert(extraAssets.end(), shipped.begin(), shipped.end());
    assets = std::make_unique<platform::Assets>(extraAssets);
    world_ = std::make_unique<platform::World>(services, registry, *assets);
}

TestWorld::~TestWorld() = default;

void TestWorld::run(int n, double dt) {
    for (int i = 0; i < n; ++i) {
        world_->input().beginFrame();
        world_->runFrame(dt);
    }
}

void TestWorld::runFor(double seconds, double dt) { run(static_cast<int>(seconds / dt + 0.5), dt); }

platform::LoadErrors TestWorld::tryLoadJson(const std::string& json, const std::string& name) {
    return world_->loadSceneJson(nlohmann::json::parse(json), name, name + ".json");
}

void TestWorld::loadJson(const std::string& json, const std::string& name) {
    auto errors = tryLoadJson(json, name);
    ASSERT_TRUE(errors.empty()) << platform::describe(errors);
}

fs::path fixture(const std::string& name) { return fs::path(RS_TEST_FIXTURES) / name; }

fs::path tempDir(const std::string& hint) {
    static std::atomic<int> counter{0};
    fs::path p = fs::temp_directory_path() /
                 ("rotorstorm-" + hint + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

}  // namespace testing_support
