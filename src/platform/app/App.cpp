#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <pwd.h>
#include <sstream>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/app/AppOptions.hpp"
#include "platform/app/AppServices.hpp"
#include "platform/app/Dump.hpp"
#include "platform/app/Engine.hpp"
#include "platform/app/EngineComponents.hpp"
#include "platform/app/FramePacer.hpp"
#include "platform/app/StateChecksum.hpp"
#include "platform/app/Trace.hpp"
#include "platform/core/FrameStats.hpp"
#include "platform/core/World.hpp"
#include "platform/input/InputRecorder.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/input/WindowInput.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SceneShots.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/scene/Assets.hpp"
#include "platform/scene/CheckAll.hpp"
#include "platform/widgets/Overlay.hpp"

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

static std::optional<Assets> findAssets(const AppOptions& options) {
    if (std::error_code ec; options.assetsDir && !fs::is_directory(*options.assetsDir, ec)) {
        std::fprintf(stderr, "--assets %s: no such folder\n", options.assetsDir->c_str());
        return std::nullopt;
    }
    return Assets::discover(options.assetsDir);
}

/// The shipped config.json files, the first root's last, then the player's.
static std::optional<AppConfig> loadConfig(const Assets& assets, const fs::path& data) {
    LoadErrors errors;
    std::vector<fs::path> files;
    for (auto it = assets.roots().rbegin(); it != assets.roots().rend(); ++it) files.push_back(*it / "config.json");
    files.push_back(data / "config.json");
    AppConfig config = AppConfig::load(files, errors);
    if (!errors.empty()) {
        std::fprintf(stderr, "Configuration errors:\n%s", describe(errors).c_str());
        return std::nullopt;
    }
    return config;
}

namespace {

// One run of frames once the world exists: its input, drawing, recordings
// and the files it writes at the end.
class Session {
public:
    Session(const AppOptions& options, const GameHooks& game, AppServices& outside, World& world, fs::path data)
        : options_(options), game_(game), outside_(outside), world_(world), data_(std::move(data)) {}

    /// Reads the script, loads the first scene and opens what the frames write
    /// into; false (with the reason on stderr) when the run cannot start.
    bool start();
    /// Runs frames until the count is reached or the player quits.
    void play();
    /// Writes the screenshot, recording, figures and dump; the exit status.
    int finish();

private:
    void listenToWindow();
    bool openTrace();
    void feedInput(uint64_t frame);
    double waitForFrame(uint64_t frame);
    void followSettings();
    void drawFrame(uint64_t frame);
    void draw();
    void afterFrame(uint64_t frame, std::size_t scenesBefore, uint64_t preparedBefore);
    void endWork(uint64_t frame);

    const AppOptions& options_;
    const GameHooks& game_;
    AppServices& outside_;
    World& world_;
    const fs::path data_;
    int status_ = 0;

    ScriptedInput script_;
    std::size_t scripted_ = 0;
    std::unique_ptr<InputRecorder> recorder_;
    std::unique_ptr<WindowInput> windowInput_;
    bool quit_ = false;

    std::unique_ptr<Renderer> renderer_;
    std::vector<const OverlaySource*> overlays_;
    std::optional<SceneShots> sceneShots_;
    bool shotAsked_ = false;
    bool showStats_ = false;  // F3
    bool drewLast_ = false;

    std::ofstream traceOut_;
    std::optional<Trace> trace_;
    std::string traceLines_;  // written a megabyte at a time, not a call per line
    ChecksumTrail checksums_;
    std::size_t scenesSeen_ = 0;
    uint32_t settingsSeen_ = 0;
    std::string playerName_;

    // A frame's work runs from the end of one wait to the start of the next.
    using Clock = std::chrono::steady_clock;
    FramePacer pacer_;
    FrameStats stats_;
    Clock::time_point workFrom_, lastStart_;
    double lastPeriod_ = 0, lastBudget_ = 1.0;
    bool lastLoaded_ = false;
};

bool Session::start() {
    if (options_.inputFile && !readScript(*options_.inputFile, script_)) return false;
    // The renderer reads its fonts before the first scene: no file is opened in play.
    if (Display* display = outside_.display()) renderer_ = std::make_unique<Renderer>(display->renderer(), world_.assets());
    LoadErrors errors = world_.loadSceneNow(options_.scene);
    if (!errors.empty()) {
        std::fprintf(stderr, "Couldn't start scene \"%s\":\n%s", options_.scene.c_str(), describe(errors).c_str());
        return false;
    }
    if (options_.autopilot && game_.engageAutopilot) game_.engageAutopilot(world_);
    if (game_.afterStart) game_.afterStart(world_);
    if (options_.recordFile) recorder_ = std::make_unique<InputRecorder>(sessionLine(options_, outside_.seed()));
    listenToWindow();
    if (options_.sceneShotsDir && renderer_) {
        std::error_code ec;
        fs::create_directories(*options_.sceneShotsDir, ec);
        sceneShots_.emplace(*options_.sceneShotsDir);
    }
    if (!openTrace()) return false;
    scenesSeen_ = world_.scenesLoaded().size();
    settingsSeen_ = outside_.settings().changes();
    playerName_ = outside_.settings().playerName();
    workFrom_ = lastStart_ = Clock::now();
    return true;
}

void Session::listenToWindow() {
    if (!outside_.live()) return;
    LocalGamesService* games = outside_.localGames();
    HouseAds* ads = outside_.houseAds();
    overlays_ = {games, ads, &outside_.saveProblems(), &outside_.notices()};
    windowInput_ = std::make_unique<WindowInput>(world_, options_.pauseOnFocusLoss);
    windowInput_->recorder = recorder_.get();
    windowInput_->overlays = {games, ads, &outside_.saveProblems()};
    windowInput_->onQuit = [this] { quit_ = true; };
    windowInput_->onScreenshot = [this] { shotAsked_ = true; };
    windowInput_->onFrameStats = [this] { showStats_ = !showStats_; };
    windowInput_->onFullscreen = [this] {
        PlayerSettings& settings = outside_.settings();
        settings.set(Choice::Fullscreen, settings.on(Choice::Fullscreen) ? 0 : 1);
    };
}

bool Session::openTrace() {
    if (!options_.traceFile) return true;
    traceOut_.open(*options_.traceFile);
    if (!traceOut_) {
        std::fprintf(stderr, "%s: cannot be written\n", options_.traceFile->c_str());
        return false;
    }
    trace_.emplace();
    return true;
}

void Session::play() {
    for (uint64_t frame = 1; options_.frames == 0 || frame <= options_.frames; ++frame) {
        feedInput(frame);
        double dt = waitForFrame(frame);
        std::size_t scenesBefore = world_.scenesLoaded().size();
        uint64_t preparedBefore = world_.scenesPrepared();
        world_.update(dt);
        followSettings();
        drawFrame(frame);
        world_.endFrame();
        afterFrame(frame, scenesBefore, preparedBefore);
        if (quit_ || outside_.system().quitRequested()) break;
    }
    endWork(2);
}

void Session::feedInput(uint64_t frame) {
    world_.input().beginFrame();
    script_.apply(frame, world_);
    for (; recorder_ && scripted_ < script_.events().size() && script_.events()[scripted_].frame <= frame; ++scripted_)
        recorder_->add(script_.events()[scripted_]);
    if (!windowInput_) return;
    Display& display = *outside_.display();
    windowInput_->beginFrame(frame);
    int ow = 0, oh = 0;
    display.outputSize(ow, oh);
    WindowInput::Placement where{renderer_->view(), display.pixelRatio(), ow, oh};
    SDL_Event e;
    while (SDL_PollEvent(&e)) windowInput_->handle(e, where);
}

double Session::waitForFrame(uint64_t frame) {
    endWork(frame);
    double dt = options_.fixedDt ? *options_.fixedDt : pacer_.wait(world_.time().pacedFps());
    Clock::time_point start = Clock::now();
    lastPeriod_ = std::chrono::duration<double>(start - lastStart_).count();
    lastStart_ = workFrom_ = start;
    lastBudget_ = 1.0 / world_.time().pacedFps();
    return dt;
}

void Session::endWork(uint64_t frame) {
    if (frame > 1)
        stats_.add(std::chrono::duration<double>(Clock::now() - workFrom_).count(), lastPeriod_, lastBudget_, lastLoaded_);
}

// The window follows the player's settings (the options screen, F11).
void Session::followSettings() {
    PlayerSettings& settings = outside_.settings();
    if (!outside_.live() || settings.changes() == settingsSeen_) return;
    settingsSeen_ = settings.changes();
    if (settings.playerName() != playerName_) outside_.localGames()->setPlayerName(playerName_ = settings.playerName());
    Display& display = *outside_.display();
    if (settings.on(Choice::Fullscreen) != display.fullscreen()) display.setFullscreen(settings.on(Choice::Fullscreen));
    display.setVsync(settings.on(Choice::Vsync));
}

void Session::drawFrame(uint64_t frame) {
    bool sceneShotDue = sceneShots_ && sceneShots_->due(world_);
    drewLast_ = renderer_ && (outside_.live() || frame == options_.frames || sceneShotDue);
    if (!drewLast_) return;
    SDL_Renderer* sdl = outside_.display()->renderer();
    draw();
    if (sceneShotDue) {
        std::string why;
        fs::path file = sceneShots_->file(world_);
        if (saveScreenshot(sdl, file, why))
            std::printf("Screenshot of %s: %s\n", world_.sceneName().c_str(), file.c_str());
        else
            std::fprintf(stderr, "%s: screenshot not written: %s\n", file.c_str(), why.c_str());
    }
    if (outside_.live()) SDL_RenderPresent(sdl);
    renderer_->endFrame(world_.time().clock());
}

void Session::draw() {
    renderer_->draw(world_, overlays_);
    if (showStats_) renderer_->drawFrameStats(stats_);
    if (!shotAsked_) return;
    shotAsked_ = false;
    std::string why;
    fs::path file = screenshotName(data_);
    if (saveScreenshot(outside_.display()->renderer(), file, why)) {
        std::printf("Screenshot: %s\n", file.c_str());
        outside_.notices().show("Screenshot: " + file.filename().string());
    } else {
        std::fprintf(stderr, "%s: screenshot not written: %s\n", file.c_str(), why.c_str());
        outside_.notices().show("Screenshot not written: " + why);
    }
}

void Session::afterFrame(uint64_t frame, std::size_t scenesBefore, uint64_t preparedBefore) {
    // An ad belongs to the moment it was asked for: the next stage starts clear.
    if (HouseAds* ads = outside_.houseAds(); ads && world_.scenesLoaded().size() != scenesSeen_) ads->closeOverlay();
    scenesSeen_ = world_.scenesLoaded().size();
    if (LocalGamesService* games = outside_.localGames()) games->runFinishedCallbacks();
    if (options_.dumpFile && frame % checksums_.every() == 0)
        checksums_.add(frame, stateChecksum(world_, game_.writeSharedState));
    // Staging a scene ahead is the reading part of a load, moved to a load screen's frame.
    lastLoaded_ = world_.scenesLoaded().size() != scenesBefore || world_.scenesPrepared() != preparedBefore;
    if (trace_ && frame % options_.traceEvery == 0) {
        trace_->line(world_, game_.writeSharedState, outside_.log(), traceLines_);
        if (traceLines_.size() >= (1u << 20)) {
            traceOut_ << traceLines_;
            traceLines_.clear();
        }
    }
}

int Session::finish() {
    if (trace_ && !(traceOut_ << traceLines_).flush()) {
        std::fprintf(stderr, "%s: cannot be written\n", options_.traceFile->c_str());
        status_ = 1;
    }
    if (options_.screenshotFile && renderer_) {
        // Headless runs drew the last frame already unless they ended early.
        if (outside_.live() || !drewLast_) renderer_->draw(world_, overlays_);
        std::string why;
        if (!saveScreenshot(outside_.display()->renderer(), *options_.screenshotFile, why)) {
            std::fprintf(stderr, "%s: screenshot not written: %s\n", options_.screenshotFile->c_str(), why.c_str());
            status_ = 1;
        }
    }
    if (recorder_) {
        if (!recorder_->save(*options_.recordFile)) {
            std::fprintf(stderr, "%s: cannot be written\n", options_.recordFile->c_str());
            status_ = 1;
        }
        if (recorder_->skipped())
            std::fprintf(stderr, "%zu presses on widgets without a scene id were not recorded\n", recorder_->skipped());
    }
    if (options_.statsFile) {
        std::ofstream out(*options_.statsFile);
        out << stats_.json().dump(2) << "\n";
        if (!out) {
            std::fprintf(stderr, "%s: cannot be written\n", options_.statsFile->c_str());
            status_ = 1;
        }
    }
    if (options_.dumpFile) {
        // Kept in the order written, so the version comes first.
        auto dump = nlohmann::ordered_json::parse(dumpText(world_, game_.writeSharedState, outside_.log()));
        dump["checksums"] = checksums_.json();
        std::ofstream out(*options_.dumpFile);
        out << dump.dump(2) << "\n";
        if (!out) {
            std::fprintf(stderr, "%s: cannot be written\n", options_.dumpFile->c_str());
            return 1;
        }
    }
    return status_;
}

}  // namespace

int runApp(const AppOptions& options, const GameHooks& game) {
    std::optional<Assets> assets = findAssets(options);
    if (!assets) return 1;
    fs::path data = dataDirectory(options);
    // The player's own stages are scenes too, found after every shipped one.
    assets->setStageFolder(data / "stages");
    std::optional<AppConfig> config = loadConfig(*assets, data);
    if (!config) return 1;

    game.resetSharedState();
    ComponentRegistry registry;
    registerEngineComponents(registry);
    game.registerComponents(registry);

    AppServices outside(options, *assets, data, *config);
    if (!outside.ok()) return 1;
    Engine engine(outside.services(), registry, *assets);
    if (options.check) return checkAll(engine.world());

    Session session(options, game, outside, engine.world(), data);
    if (!session.start()) return 1;
    session.play();
    return session.finish();
}

}  // namespace platform
