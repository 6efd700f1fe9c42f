#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/services/AppConfig.hpp"
#include "platform/app/AppOptions.hpp"
#include "platform/scene/Assets.hpp"
#include "platform/audio/AudioOut.hpp"
#include "platform/scene/CheckAll.hpp"
#include "platform/render/Display.hpp"
#include "platform/app/Dump.hpp"
#include "platform/render/SceneShots.hpp"
#include "platform/app/StateChecksum.hpp"
#include <fmt/format.h>
#include "platform/app/EngineComponents.hpp"
#include "platform/app/FramePacer.hpp"
#include "platform/core/FrameStats.hpp"
#include "platform/services/HouseAds.hpp"
#include "platform/input/InputRecorder.hpp"
#include "platform/core/Journal.hpp"
#include "platform/services/JournaledServices.hpp"
#include "platform/services/LocalGamesService.hpp"
#include "platform/core/Log.hpp"
#include "platform/audio/MixerAudio.hpp"
#include "platform/widgets/Notices.hpp"
#include "platform/widgets/Overlay.hpp"
#include "platform/input/PlayerSettings.hpp"
#include "platform/services/Prefs.hpp"
#include "platform/core/Random.hpp"
#include "platform/services/RecordingServices.hpp"
#include "platform/services/SaveProblems.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/services/SdlSystem.hpp"
#include "platform/scene/SvgFile.hpp"
#include "platform/app/Trace.hpp"
#include "platform/core/Services.hpp"
#include "platform/input/WindowInput.hpp"
#include "platform/core/World.hpp"

namespace platform {

namespace fs = std::filesystem;

fs::path dataDirectory(const AppOptions& options) {
    if (options.dataDir) return *options.dataDir;
    // The XDG rule: a relative or empty value is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "rotorstorm";
    if (xdg && *xdg) std::fprintf(stderr, "XDG_DATA_HOME=%s is not an absolute path; ignored\n", xdg);
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local/share/rotorstorm";
    const passwd* pw = ::getpwuid(::getuid());
    std::error_code ec;
    fs::path base = pw && pw->pw_dir && *pw->pw_dir ? fs::path(pw->pw_dir) : fs::current_path(ec);
    fs::path dir = base / ".local/share/rotorstorm";
    std::fprintf(stderr, "HOME is not set; player data goes to %s (choose with --data-dir)\n", dir.c_str());
    return dir;
}

static int checkAll(World& world) {
    LoadErrors errors = checkAllData(world);
    if (errors.empty()) {
        std::printf("all scenes and prefabs load\n");
        return 0;
    }
    std::fprintf(stderr, "%s", describe(errors).c_str());
    return 1;
}

static bool readScript(const fs::path& file, ScriptedInput& script) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    LoadErrors errors;
    script = ScriptedInput::parse(ss.str(), file.string(), errors);
    if (errors.empty()) return true;
    std::fprintf(stderr, "%s", describe(errors).c_str());
    return false;
}

static std::string sessionLine(const AppOptions& o, uint64_t seed) {
    std::string line = "rotorstorm --scene " + o.scene + " --seed " + std::to_string(seed);
    // Shortest text that reads back as the same double: the replay's frames are the same length.
    if (o.fixedDt) line += fmt::format(" --fixed-dt {}", *o.fixedDt);
    else line += " (no --fixed-dt: a replay follows the same input, not the same frame times)";
    return line;
}

static constexpr int WINDOW_ICON_SIDE = 64;

int runApp(const AppOptions& options, const GameHooks& game) {
    if (std::error_code ec; options.assetsDir && !fs::is_directory(*options.assetsDir, ec)) {
        std::fprintf(stderr, "--assets %s: no such folder\n", options.assetsDir->c_str());
        return 1;
    }
    Assets assets = Assets::discover(options.assetsDir);
    fs::path data = dataDirectory(options);

    LoadErrors configErrors;
    std::vector<fs::path> configFiles;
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

    // A window and sound only when someone plays; headless runs draw a frame
    // only for screenshots and stay silent.
    const bool live = !options.check && !options.headless;
    const bool drawing = live || (options.headless && (options.screenshotFile || options.sceneShotsDir));
    Log log(!options.check);
    auto saveProblems = std::make_shared<SaveProblems>();
    std::unique_ptr<Prefs> ownPrefs = options.check ? std::make_unique<Prefs>()
                                                    : std::make_unique<Prefs>(data / "prefs.txt", saveProblems);
    Prefs& prefs = *ownPrefs;
    PlayerSettings settings = options.check ? PlayerSettings() : PlayerSettings(prefs, log);
    for (auto& [key, value] : options.settingsForRun)
        if (auto s = PlayerSettings::fromKey(key)) settings.overrideForRun(*s, value);
    if (options.vsync) settings.overrideForRun(Choice::Vsync, 1);
    settings.setDefaultName(LocalGamesService::defaultPlayerName(""));
    if (!options.player.empty()) settings.overrideNameForRun(options.player);
    std::unique_ptr<Display> display;
    if (drawing) {
        display = std::make_unique<Display>(Display::Options{options.headless, settings.on(Choice::Vsync),
                                                             live && settings.on(Choice::Fullscreen), "Rotorstorm"});
        if (!display->ok()) {
            std::fprintf(stderr, "Cannot open the game window: %s\n", display->error().c_str());
            return 1;
        }
        if (const SvgFile* icon = assets.sprite("icon"); icon && live)
            display->setIcon(icon->rasterise(WINDOW_ICON_SIDE, WINDOW_ICON_SIDE, WINDOW_ICON_SIDE));
    }
    SilentAudio silence;
    std::unique_ptr<MixerAudio> mixer;
    Notices notices;
    if (live) {
        std::string why;
        mixer = MixerAudio::open(assets, why);
        if (!mixer) {
            std::fprintf(stderr, "No sound device (%s); playing silently\n", why.c_str());
            notices.show("No sound device: playing silently");
        }
    }
    AudioOut& audio = mixer ? static_cast<AudioOut&>(*mixer) : silence;

    uint64_t seed = options.seedGiven ? options.seed
                                      : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Random random(seed);
    // The player gets the real services; headless runs and --check get the
    // recording ones, so they touch no leaderboard, show no panel, open no browser.
    RecordingAds fakeAds;
    RecordingGames fakeGames;
    RecordingSystem fakeSystem;
    std::unique_ptr<HouseAds> houseAds;
    std::unique_ptr<LocalGamesService> localGames;
    std::unique_ptr<SdlSystem> sdlSystem;
    if (live) {
        houseAds = std::make_unique<HouseAds>(config.adsEnabled);
        localGames = std::make_unique<LocalGamesService>(data / "leaderboard.db", settings.playerName(),
                                                         saveProblems);
        sdlSystem = std::make_unique<SdlSystem>();
    }
    AdService& ads = houseAds ? static_cast<AdService&>(*houseAds) : fakeAds;
    GamesService& games = localGames ? static_cast<GamesService&>(*localGames) : fakeGames;
    System& system = sdlSystem ? static_cast<System&>(*sdlSystem) : fakeSystem;
    Journal journal;
    JournaledAds journaledAds(ads, journal);
    JournaledGames journaledGames(games, journal);
    JournaledSystem journaledSystem(system, journal);
    Services services{prefs, random, log, journaledAds, journaledGames, audio, journaledSystem, config, settings, journal};
    World world(services, registry, assets);

    if (options.check) return checkAll(world);

    ScriptedInput script;
    if (options.inputFile && !readScript(*options.inputFile, script)) return 1;

    // The renderer reads its fonts before the first scene: no file is opened in play.
    std::unique_ptr<Renderer> renderer;
    if (display) renderer = std::make_unique<Renderer>(display->renderer(), assets);
    LoadErrors errors = world.loadSceneNow(options.scene);
    if (!errors.empty()) {
        std::fprintf(stderr, "Couldn't start scene \"%s\":\n%s", options.scene.c_str(), describe(errors).c_str());
        return 1;
    }
    if (options.autopilot && game.engageAutopilot) game.engageAutopilot(world);

    std::unique_ptr<InputRecorder> recorder;
    if (options.recordFile) recorder = std::make_unique<InputRecorder>(sessionLine(options, seed));
    std::vector<const OverlaySource*> overlays;
    if (live) overlays = {localGames.get(), houseAds.get(), saveProblems.get(), &notices};
    std::unique_ptr<WindowInput> windowInput;
    bool quit = false, shotAsked = false;
    FrameStats stats;
    bool showStats = false;  // F3
    if (live) {
        windowInput = std::make_unique<WindowInput>(world, options.pauseOnFocusLoss);
        windowInput->recorder = recorder.get();
        windowInput->overlays = {localGames.get(), houseAds.get(), saveProblems.get()};
        windowInput->onQuit = [&] { quit = true; };
        windowInput->onScreenshot = [&] { shotAsked = true; };
        windowInput->onFrameStats = [&] { showStats = !showStats; };
        windowInput->onFullscreen = [&] { settings.set(Choice::Fullscreen, settings.on(Choice::Fullscreen) ? 0 : 1); };
    }

    auto draw = [&] {
        renderer->draw(world, overlays);
        if (showStats) renderer->drawFrameStats(stats);
        if (shotAsked) {
            shotAsked = false;
            std::string why;
            fs::path file = screenshotName(data);
            if (saveScreenshot(display->renderer(), file, why)) {
                std::printf("Screenshot: %s\n", file.c_str());
                notices.show("Screenshot: " + file.filename().string());
            } else {
                std::fprintf(stderr, "%s: screenshot not written: %s\n", file.c_str(), why.c_str());
                notices.show("Screenshot not written: " + why);
            }
        }
    };

    std::optional<SceneShots> sceneShots;
    if (options.sceneShotsDir && renderer) {
        std::error_code ec;
        fs::create_directories(*options.sceneShotsDir, ec);
        sceneShots.emplace(*options.sceneShotsDir);
    }

    int status = 0;
    std::ofstream traceOut;
    std::optional<Trace> trace;
    std::string traceLine;
    if (options.traceFile) {
        traceOut.open(*options.traceFile);
        if (!traceOut) {
            std::fprintf(stderr, "%s: cannot be written\n", options.traceFile->c_str());
            return 1;
        }
        trace.emplace();
    }

    std::size_t scripted = 0;
    std::size_t scenesSeen = world.scenesLoaded().size();
    bool drewLast = false;
    ChecksumTrail checksums;
    FramePacer pacer;
    // The window follows the player's settings (the options screen, F11).
    uint32_t settingsSeen = settings.changes();
    std::string playerName = settings.playerName();
    auto followSettings = [&] {
        if (!live || settings.changes() == settingsSeen) return;
        settingsSeen = settings.changes();
        if (settings.playerName() != playerName) localGames->setPlayerName(playerName = settings.playerName());
        if (settings.on(Choice::Fullscreen) != display->fullscreen()) display->setFullscreen(settings.on(Choice::Fullscreen));
        display->setVsync(settings.on(Choice::Vsync));
    };
    // A frame's work runs from the end of one wait to the start of the next.
    using Clock = std::chrono::steady_clock;
    Clock::time_point workFrom = Clock::now(), lastStart = workFrom;
    double lastPeriod = 0, lastBudget = 1.0;
    bool lastLoaded = false;
    auto endWork = [&](uint64_t frame) {
        if (frame > 1) stats.add(std::chrono::duration<double>(Clock::now() - workFrom).count(), lastPeriod, lastBudget, lastLoaded);
    };
    for (uint64_t frame = 1; options.frames == 0 || frame <= options.frames; ++frame) {
        world.input().beginFrame();
        script.apply(frame, world);
        for (; recorder && scripted < script.events().size() && script.events()[scripted].frame <= frame; ++scripted)
            recorder->add(script.events()[scripted]);
        if (windowInput) {
            windowInput->beginFrame(frame);
            int ow = 0, oh = 0;
            display->outputSize(ow, oh);
            WindowInput::Placement where{renderer->view(), display->pixelRatio(), ow, oh};
            SDL_Event e;
            while (SDL_PollEvent(&e)) windowInput->handle(e, where);
        }
        endWork(frame);
        double dt = options.fixedDt ? *options.fixedDt : pacer.wait(world.time().pacedFps());
        Clock::time_point start = Clock::now();
        lastPeriod = std::chrono::duration<double>(start - lastStart).count();
        lastStart = workFrom = start;
        lastBudget = 1.0 / world.time().pacedFps();
        std::size_t scenesBefore = world.scenesLoaded().size();
        world.update(dt);
        followSettings();
        bool sceneShotDue = sceneShots && sceneShots->due(world);
        drewLast = renderer && (live || frame == options.frames || sceneShotDue);
        if (drewLast) {
            draw();
            if (sceneShotDue) {
                std::string why;
                fs::path file = sceneShots->file(world);
                if (saveScreenshot(display->renderer(), file, why))
                    std::printf("Screenshot of %s: %s\n", world.sceneName().c_str(), file.c_str());
                else
                    std::fprintf(stderr, "%s: screenshot not written: %s\n", file.c_str(), why.c_str());
            }
            if (live) SDL_RenderPresent(display->renderer());
            renderer->endFrame(world.time().clock());
        }
        world.endFrame();
        // An ad belongs to the moment it was asked for: the next stage starts clear.
        if (houseAds && world.scenesLoaded().size() != scenesSeen) houseAds->closeOverlay();
        scenesSeen = world.scenesLoaded().size();
        if (localGames) localGames->runFinishedCallbacks();
        if (options.dumpFile && frame % checksums.every() == 0)
            checksums.add(frame, stateChecksum(world, game.sharedStateJson()));
        lastLoaded = world.scenesLoaded().size() != scenesBefore;
        if (trace && frame % options.traceEvery == 0) {
            traceLine.clear();
            trace->line(world, game.sharedStateJson(), log, traceLine);
            traceOut << traceLine;
        }
        if (quit || system.quitRequested()) break;
    }
    endWork(2);
    if (trace && !traceOut.flush()) {
        std::fprintf(stderr, "%s: cannot be written\n", options.traceFile->c_str());
        status = 1;
    }

    if (options.screenshotFile && renderer) {
        // Headless runs drew the last frame already unless they ended early.
        if (live || !drewLast) renderer->draw(world, overlays);
        std::string why;
        if (!saveScreenshot(display->renderer(), *options.screenshotFile, why)) {
            std::fprintf(stderr, "%s: screenshot not written: %s\n", options.screenshotFile->c_str(), why.c_str());
            status = 1;
        }
    }
    if (recorder) {
        if (!recorder->save(*options.recordFile)) {
            std::fprintf(stderr, "%s: cannot be written\n", options.recordFile->c_str());
            status = 1;
        }
        if (recorder->skipped())
            std::fprintf(stderr, "%zu presses on widgets without a scene id were not recorded\n", recorder->skipped());
    }
    if (options.statsFile) {
        std::ofstream out(*options.statsFile);
        out << stats.json().dump(2) << "\n";
        if (!out) {
            std::fprintf(stderr, "%s: cannot be written\n", options.statsFile->c_str());
            status = 1;
        }
    }
    if (options.dumpFile) {
        // Kept in the order written, so the version comes first.
        auto dump = nlohmann::ordered_json::parse(dumpText(world, game.sharedStateJson(), log));
        dump["checksums"] = checksums.json();
        std::ofstream out(*options.dumpFile);
        out << dump.dump(2) << "\n";
        if (!out) {
            std::fprintf(stderr, "%s: cannot be written\n", options.dumpFile->c_str());
            return 1;
        }
    }
    return status;
}

}  // namespace platform
