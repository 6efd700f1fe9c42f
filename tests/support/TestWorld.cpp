/*
 * Builds an engine on fake services and steps it frame by frame for a test, and supplies fixture
 * paths and temporary folders. The constructor resets the shared state and fills the registry and
 * the asset folders first, because the engine is built from them.
 */
#include "support/TestWorld.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <mutex>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/Game.hpp"
#include "platform/app/EngineComponents.hpp"
#include "state/SharedState.hpp"

namespace testing_support {

namespace fs = std::filesystem;

TestWorld::TestWorld(std::vector<fs::path> extraAssets, uint64_t seed, platform::GamesService* games)
    : FakeServices(seed, games) {
    state::resetSharedState();
    platform::registerEngineComponents(registry);
    game::registerComponents(registry);
    auto shipped = platform::Assets::discover(std::nullopt).roots();
    extraAssets.insert(extraAssets.end(), shipped.begin(), shipped.end());
    assets = std::make_unique<platform::Assets>(extraAssets);
    engine_ = std::make_unique<platform::Engine>(services, registry, *assets);
}

TestWorld::~TestWorld() = default;

void TestWorld::run(int n, double dt) {
    for (int i = 0; i < n; ++i) {
        world().input().beginFrame();
        world().runFrame(dt);
    }
}

// Rounds, because the division can fall just short: 0.3 s in frames of 0.1 s gives slightly less
// than 3, which a cast alone would cut to 2.
void TestWorld::runFor(double seconds, double dt) { run(static_cast<int>(std::lround(seconds / dt)), dt); }

platform::LoadErrors TestWorld::tryLoadJson(const std::string& json, const std::string& name) {
    return world().loadSceneJson(nlohmann::json::parse(json), name, name + ".json");
}

void TestWorld::loadJson(const std::string& json, const std::string& name) {
    auto errors = tryLoadJson(json, name);
    // A failed ASSERT returns from this function only; the test is marked failed, but the caller's
    // next line still runs.
    ASSERT_TRUE(errors.empty()) << platform::describe(errors);
}

fs::path fixture(const std::string& name) { return fs::path(RS_TEST_FIXTURES) / name; }

namespace {

// The folders tempDir() made, removed when the test program exits.
class TempDirs {
public:
    ~TempDirs() {
        for (const fs::path& p : made_) {
            // With an error code remove_all does not throw on a file system error, which a
            // destructor at exit must not do.
            std::error_code ec;
            fs::remove_all(p, ec);
        }
    }
    fs::path make(const std::string& hint) {
        std::lock_guard lock(mutex_);
        // The process id keeps test programs running side by side apart, and the count keeps the
        // calls within one apart. Whatever an earlier process with the same id left behind is
        // cleared before the folder is made.
        fs::path p = fs::temp_directory_path() /
                     ("rotorstorm-" + hint + "-" + std::to_string(::getpid()) + "-" + std::to_string(made_.size()));
        fs::remove_all(p);
        fs::create_directories(p);
        made_.push_back(p);
        return p;
    }

private:
    std::mutex mutex_;
    std::vector<fs::path> made_;
};

}  // namespace

fs::path tempDir(const std::string& hint) {
    static TempDirs dirs;
    return dirs.make(hint);
}

}  // namespace testing_support
