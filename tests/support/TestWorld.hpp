#pragma once
// A whole engine with recording services, for tests: build objects in code or
// load a JSON scene, run frames at a fixed length, look at the results.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Engine.hpp"
#include "platform/app/FakeServices.hpp"
#include "platform/core/ComponentType.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/Assets.hpp"

namespace testing_support {

/// Every frame of a test is this long unless a test says otherwise.
inline constexpr double FRAME = 0.01;

class TestWorld : public platform::FakeServices {
public:
    /// `extraAssets`: folders searched before the shipped assets (fixtures).
    /// `games`: a real games service instead of the recording fake.
    explicit TestWorld(std::vector<std::filesystem::path> extraAssets = {}, uint64_t seed = 1,
                       platform::GamesService* games = nullptr);
    ~TestWorld();

    platform::World& world() { return engine_->world(); }
    platform::World* operator->() { return &engine_->world(); }

    /// Runs `n` frames of `dt` seconds each.
    void run(int n, double dt = FRAME);
    /// Runs frames until `seconds` of real frame time have passed.
    void runFor(double seconds, double dt = FRAME);
    /// Loads a scene from JSON text; fails the test on errors.
    void loadJson(const std::string& json, const std::string& name = "Test");
    platform::LoadErrors tryLoadJson(const std::string& json, const std::string& name = "Test");

    platform::ComponentRegistry registry;
    std::unique_ptr<platform::Assets> assets;

private:
    std::unique_ptr<platform::Engine> engine_;
};

/// tests/fixtures/<name>
std::filesystem::path fixture(const std::string& name);

/// A fresh empty folder under the system temp folder, removed at exit.
std::filesystem::path tempDir(const std::string& hint);

}  // namespace testing_support
