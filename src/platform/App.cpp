/*
 * Turns the options into one run and its exit code: 0 when it went through, 1 on a reported error.
 * Configuration comes first, then component registration, then the services and the world. A check
 * run ends after trying the listed prefabs and scenes; otherwise the input script is parsed, the
 * scene loaded, and frames run until the limit or a quit request. An optional state dump comes
 * last.
 */
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/AppConfig.hpp"
#include "platform/AppOptions.hpp"
#include "platform/Assets.hpp"
#include "platform/AudioOut.hpp"
#include "platform/Dump.hpp"
#include "platform/EngineComponents.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Random.hpp"
#include "platform/RecordingServices.hpp"
#include "platform/ScriptedInput.hpp"
#include "platform/Services.hpp"
#include "platform/World.hpp"

namespace platform {

namespace fs = std::filesystem;

// The explicit option wins, then XDG_DATA_HOME, then HOME, then the working directory; a variable
// set to nothing counts as unset. With only HOME=/h the result is /h/.local/share/rotorstorm.
fs::path dataDirectory(const AppOptions& options) {
    if (options.dataDir) return *options.dataDir;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return fs::path(xdg) / "rotorstorm";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local/share/rotorstorm";
}

// Errors are gathered over all files before reporting, so one run shows more than the first
// failure.
static int checkAll(World& world, const Assets& assets) {
    LoadErrors errors;
    for (auto& name : assets.list("prefabs", ".json")) world.prefab(name, errors);
    for (auto& name : assets.list("scenes", ".json")) {
        LoadErrors e = world.checkScene(name);
        errors.insert(errors.end(), e.begin(), e.end());
    }
    if (errors.empty()) {
        std::printf("all scenes and prefabs load\n");
        return 0;
    }
    std::fprintf(stderr, "%s", describe(errors).c_str());
    return 1;
}

int runApp(const AppOptions& options, const GameHooks& game) {
    Assets assets = Assets::discover(options.assetsDir);
    fs::path data = dataDirectory(options);

    LoadErrors configErrors;
    std::vector<fs::path> configFiles;
    // Roots are taken back to front and the data directory goes last: roots A and B give the order
    // B, A, data.
    for (auto it = assets.roots().rbegin(); it != assets.roots().rend(); ++it) configFiles.push_back(*it / "config.json");
    configFiles.push_back(data / "config.json");
    AppConfig config = AppConfig::load(configFiles, configErrors);
    if (!configErrors.empty()) {
        std::fprintf(stderr, "Configuration errors:\n%s", describe(configErrors).c_str());
        return 1;
    }

    game.resetSharedState();
    ComponentRegistry registry;
    registerEngineComponents(registry);
    game.registerComponents(registry);

    Prefs prefs = options.check ? Prefs() : Prefs(data / "prefs.txt");
    // A separate flag marks a given seed, so 0 can be chosen too; otherwise the clock supplies
    // one.
    uint64_t seed = options.seedGiven ? options.seed
                                      : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Random random(seed);
    Log log(!options.check);
    RecordingAds ads;
    RecordingGames games;
    SilentAudio audio;
    RecordingSystem system;
    Services services{prefs, random, log, ads, games, audio, system, config};
    // Declared after the objects it is built from, so it is destroyed before them.
    World world(services, registry, assets);

    if (options.check) return checkAll(world, assets);

    ScriptedInput script;
    if (options.inputFile) {
        std::ifstream in(*options.inputFile);
        if (!in) {
            std::fprintf(stderr, "%s: cannot be read\n", options.inputFile->c_str());
            return 1;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        LoadErrors errors;
        script = ScriptedInput::parse(ss.str(), options.inputFile->string(), errors);
        if (!errors.empty()) {
            std::fprintf(stderr, "%s", describe(errors).c_str());
            return 1;
        }
    }

    LoadErrors errors = world.loadSceneNow(options.scene);
    if (!errors.empty()) {
        std::fprintf(stderr, "Couldn't start scene \"%s\":\n%s", options.scene.c_str(), describe(errors).c_str());
        return 1;
    }
    if (options.autopilot && game.engageAutopilot) game.engageAutopilot(world);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // Frames count from 1 and a limit of 0 means no limit; a quit request still lets the current
    // frame finish.
    for (uint64_t frame = 1; options.frames == 0 || frame <= options.frames; ++frame) {
        world.input().beginFrame();
        script.apply(frame, world);
        double dt;
        if (options.fixedDt) {
            dt = *options.fixedDt;
        } else {
            // Sleep to within a millisecond of the next frame, then spin.
            auto period = std::chrono::duration<double>(1.0 / std::max(1, world.time().targetFps()));
            // At 50 frames a second this is 20 ms after the last frame: sleep until 19, spin to
            // 20. A late frame skips both waits and passes its full real time on as dt.
            auto due = last + std::chrono::duration_cast<Clock::duration>(period);
            auto now = Clock::now();
            if (due - now > std::chrono::milliseconds(1)) std::this_thread::sleep_until(due - std::chrono::milliseconds(1));
            while (Clock::now() < due) {
            }
            now = Clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        world.update(dt);
        world.endFrame();
        if (system.quitRequested()) break;
    }

    if (options.dumpFile) {
        nlohmann::json dump = dumpState(world, game.sharedStateJson(), log);
        std::ofstream out(*options.dumpFile);
        out << dump.dump(2) << "\n";
        // A file that could not be opened is caught here too, since the stream is already in a
        // failed state.
        if (!out) {
            std::fprintf(stderr, "%s: cannot be written\n", options.dumpFile->c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace platform
