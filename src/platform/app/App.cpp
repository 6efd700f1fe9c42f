#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <pwd.h>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/app/AppOptions.hpp"
#include "platform/app/AppServices.hpp"
#include "platform/app/Engine.hpp"
#include "platform/app/FramePacer.hpp"
#include "platform/app/GhostTrack.hpp"
#include "platform/app/ReplayRun.hpp"
#include "platform/app/ReplayWatch.hpp"
#include "platform/app/RunRecorder.hpp"
#include "platform/app/StopSignals.hpp"
#include "platform/app/Verify.hpp"
#include "platform/core/Files.hpp"
#include "platform/core/FrameStats.hpp"
#include "platform/core/Printable.hpp"
#include "platform/core/World.hpp"
#include "platform/diag/Dump.hpp"
#include "platform/diag/StateChecksum.hpp"
#include "platform/diag/Trace.hpp"
#include "platform/input/InputRecorder.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/input/WindowInput.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SceneShots.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/scene/Assets.hpp"
#include "platform/scene/CheckAll.hpp"
#include "platform/scene/ContentHash.hpp"
#include "platform/widgets/Overlay.hpp"

namespace platform {

namespace fs = std::filesystem;

// Tries --data-dir, XDG_DATA_HOME, HOME, the user's passwd entry and at last the current
// directory. With HOME=/home/u and nothing before it, the result is
// /home/u/.local/share/rotorstorm. The folder is only named here, not created.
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
    // The error_code form keeps current_path from throwing; on failure the base is empty and the
    // path becomes relative.
    fs::path base = pw && pw->pw_dir && *pw->pw_dir ? fs::path(pw->pw_dir) : fs::current_path(ec);
    fs::path dir = base / ".local/share/rotorstorm";
    std::fprintf(stderr, "HOME is not set; player data goes to %s (choose with --data-dir)\n", dir.c_str());
    return dir;
}

// The return value is the exit status of a --check run: 0 when everything loads, 1 after listing
// the errors.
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
    std::string text, why;
    if (!readRegularFile(file, ScriptedInput::MAX_BYTES, text, why)) {
        std::fprintf(stderr, "%s: %s\n", printable(file.string()).c_str(), why.c_str());
        return false;
    }
    LoadErrors errors;
    script = ScriptedInput::parse(text, file.string(), errors);
    if (errors.empty()) return true;
    std::fprintf(stderr, "%s", describe(errors).c_str());
    return false;
}

static std::string runLine(const AppOptions& o, uint64_t seed) {
    std::string line = "rotorstorm --scene " + o.scene + " --seed " + std::to_string(seed);
    // Shortest text that reads back as the same double: the replay's frames are the same length.
    if (o.fixedDt)
        line += fmt::format(" --fixed-dt {}", *o.fixedDt);
    else
        line += " (no --fixed-dt: a replay follows the same input, not the same frame times)";
    return line;
}

static std::optional<Assets> findAssets(const AppOptions& options) {
    // A folder named by the player must exist; without one, discover gets the empty option and
    // looks by itself. The error_code keeps an unreadable path from throwing.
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
    // With roots A and B the files go in as B, A, then the player's, so the order of this list
    // carries the precedence.
    for (auto it = assets.roots().rbegin(); it != assets.roots().rend(); ++it) files.push_back(*it / "config.json");
    files.push_back(data / "config.json");
    AppConfig config = AppConfig::load(files, errors);
    if (!errors.empty()) {
        std::fprintf(stderr, "Configuration errors:\n%s", describe(errors).c_str());
        return std::nullopt;
    }
    return config;
}

// --verify: exit 0 when the replay re-runs to every check and its score, 1
// when it goes elsewhere, 2 when it cannot be re-run here at all.
static int verifyCommand(const fs::path& file, const GameHooks& game, const Assets& assets, const AppConfig& config) {
    std::string bytes, why;
    Replay replay;
    if (!readRegularFile(file, MAX_REPLAY_BYTES, bytes, why) || !decodeReplay(bytes, replay, why)) {
        std::fprintf(stderr, "%s: not a replay this game can read: %s\n", file.c_str(), why.c_str());
        return 2;
    }
    VerifyResult result = verifyReplay(replay, game, assets, config);
    switch (result.outcome) {
        case VerifyResult::Outcome::Match: std::printf("%s: %s\n", file.c_str(), result.message.c_str()); return 0;
        case VerifyResult::Outcome::Mismatch:
            std::fprintf(stderr, "%s: does not verify: %s\n", file.c_str(), result.message.c_str());
            return 1;
        case VerifyResult::Outcome::Refused: break;
    }
    std::fprintf(stderr, "%s: %s\n", file.c_str(), result.message.c_str());
    return 2;
}

namespace {

// Where a replay shown so far had got to: its frame, the frames shown, and
// how it was being shown.
struct Watched {
    uint64_t replayFrame = 0, shownFrames = 0;
    ReplayWatch::Pace pace;
    /// When the seek under way was asked for (a seek back goes on in a new start).
    std::optional<std::chrono::steady_clock::time_point> seekSince;
};

// One run of frames once the world exists: its input, drawing, recordings
// and the files it writes at the end.
class Run {
public:
    /// `watching`: a replay to show instead of playing until taken over; `from`:
    /// run to its frame at once, and go on counting shown frames from there.
    Run(const AppOptions& options, const GameHooks& game, AppServices& outside, World& world, fs::path data,
        const Replay* watching = nullptr, Watched from = {})
        : options_(options), game_(game), outside_(outside), world_(world), data_(std::move(data)), replay_(watching),
          shownBefore_(from.shownFrames), seekSince_(from.seekSince) {
        if (watching) watch_.emplace(*watching, from.replayFrame, from.pace);
    }

    /// Reads the script, loads the first scene and opens what the frames write
    /// into; false (with the reason on stderr) when the run cannot start.
    bool start();
    /// Runs frames until the count is reached or the player quits.
    void play();
    /// Writes the screenshot, recording, figures and dump; the exit status.
    int finish();
    /// A replay sought back before where it was: it runs again from its start to there.
    std::optional<Watched> restartAt() const { return restartAt_; }
    /// The game asked to show this replay (the REPLAYS screen), from this scene.
    std::optional<std::pair<std::string, std::string>> watchAsked() const { return watchAsked_; }

private:
    bool playFrame(uint64_t frame);
    void followGhost();
    uint64_t watch();
    void watchControls(uint64_t frame);
    void noteSeek();
    void takeOver();
    void listenToWindow();
    Replay replayHeader();
    void recordFrame(double clockBefore);
    bool openTrace();
    void feedInput(uint64_t frame);
    double waitForFrame(uint64_t frame);
    /// The frames a second to pace to: the game's target headless and in play
    /// without vsync, else no faster than the screen refreshes.
    int frameRate();
    void followSettings();
    void drawFrame(uint64_t frame);
    /// Draws the frame; with `mayReuse`, not when it would be the one on
    /// screen already (false: nothing was drawn, nothing is to be presented).
    bool draw(bool mayReuse);
    void afterFrame(uint64_t frame, std::size_t scenesBefore, uint64_t preparedBefore);
    void endWork(uint64_t frame);
    void writeOutput(const fs::path& file, const std::string& text);
    /// Where drawn sprites are kept between starts.
    fs::path spriteStore() const { return data_ / "sprite-store"; }

    // The references must outlive the session; runApp declares all of them before it.
    const AppOptions& options_;
    const GameHooks& game_;
    AppServices& outside_;
    World& world_;
    const fs::path data_;
    // Turns 1 when an output file fails and stays so, while the remaining files are still written.
    int status_ = 0;

    // Watching a replay: its frames run instead of live ones until the player takes over.
    const Replay* replay_;
    std::optional<ReplayWatch> watch_;
    std::optional<ReplayRun> replayRun_;
    const uint64_t shownBefore_;
    std::optional<std::chrono::steady_clock::time_point> seekSince_;
    std::optional<Watched> restartAt_;
    std::optional<std::pair<std::string, std::string>> watchAsked_;

    // The best kept run through each stage, flown alongside (Options: ghost).
    std::map<std::string, GhostTrack> ghosts_;
    const GhostTrack* ghost_ = nullptr;
    double ghostSeconds_ = 0.0;
    std::size_t ghostScenes_ = 0;

    ScriptedInput script_;
    std::size_t scripted_ = 0;
    std::unique_ptr<InputRecorder> recorder_;  // every event fed in, for --record and the replay
    std::unique_ptr<RunRecorder> run_;
    std::size_t eventsRecorded_ = 0;
    std::vector<InputEvent> frameEvents_;
    uint32_t deltaTicks_ = 0;
    std::unique_ptr<WindowInput> windowInput_;
    bool quit_ = false;

    std::unique_ptr<Renderer> renderer_;
    std::vector<const OverlaySource*> overlays_;
    std::optional<SceneShots> sceneShots_;
    bool shotAsked_ = false;
    bool showStats_ = false;  // F3
    bool drewLast_ = false;
    bool windowChanged_ = true;      // shown, resized, uncovered: drawn again in full
    std::vector<uint8_t> readBack_;  // --draw: where each frame is read back to

    std::ofstream traceOut_;
    std::optional<Trace> trace_;
    std::string traceLines_;  // written a megabyte at a time, not a call per line
    ChecksumTrail checksums_;
    std::size_t scenesSeen_ = 0;
    uint32_t settingsSeen_ = 0;

    // A frame's work runs from the end of one wait to the start of the next.
    using Clock = std::chrono::steady_clock;
    FramePacer pacer_;
    FrameStats stats_;
    Clock::time_point workFrom_, lastStart_;
    double lastPeriod_ = 0, lastBudget_ = 1.0;
    bool lastLoaded_ = false;
    // Frames that staged part of a scene ahead, and the one after a scene was
    // staged (its sprites are asked for as it is drawn), for the stats.
    bool lastStaged_ = false, preparedLast_ = false;
    uint64_t slicesSeen_ = 0;
    std::size_t rateScenes_ = SIZE_MAX;  // scenes loaded when fullRateScene_ was asked
    bool fullRateScene_ = true;
    int refreshRate_ = 60;
};

bool Run::start() {
    if (options_.inputFile && !readScript(*options_.inputFile, script_)) return false;
    // The renderer reads its fonts before the first scene: no file is opened in play.
    if (Display* display = outside_.display())
        renderer_ = std::make_unique<Renderer>(display->renderer(), world_.assets(), DrawOptions{}, spriteStore());
    LoadErrors errors = world_.loadSceneNow(options_.scene);
    if (!errors.empty()) {
        std::fprintf(stderr, "Couldn't start scene \"%s\":\n%s", options_.scene.c_str(), describe(errors).c_str());
        return false;
    }
    if (renderer_) {
        // Its sprites drawn at the sizes it shows them, as a scene staged
        // ahead has them: no frame of it copies a scaled picture.
        std::vector<SceneObject*> roots;
        for (SceneObject* o : world_.objects())
            if (!o->parent()) roots.push_back(o);
        renderer_->prepare(roots, world_.input().showTouchButtons());
    }
    // While the first frame's sprites are drawn on the workers; read before
    // the first frame, as no file is opened in play.
    Replay header = replayHeader();
    if (!replay_ && renderer_ && outside_.settings().on(Choice::Ghost)) ghosts_ = loadGhostTracks(data_ / "replays");
    // The REPLAYS screen's list from the first frame on; each save refreshes it.
    if (!replay_) outside_.keptRuns()->set(listKeptRuns(data_ / "replays"));
    if (options_.autopilot && game_.engageAutopilot) game_.engageAutopilot(world_);
    if (game_.afterStart) game_.afterStart(world_);
    if (replay_) {
        // A re-run is nobody's new run: nothing of it is recorded or kept.
        replayRun_.emplace(*replay_, world_);
        if (outside_.live())
            overlays_ = {&*watch_, &outside_.notices()};
        else
            overlays_ = {&*watch_};
    } else {
        recorder_ = std::make_unique<InputRecorder>(runLine(options_, outside_.seed()));
        run_ = std::make_unique<RunRecorder>(std::move(header), data_ / "replays", game_, outside_.saveProblems(),
                                             outside_.keptRuns());
        if (OnlineGamesService* online = outside_.onlineGames()) {
            run_->onRunKept([online](const std::string& replay, int32_t score) { online->submitRun(replay, score); });
            online->setReplayFolder(data_ / "replays");
            // Headless, the board is drawn only into screenshots.
            if (!outside_.live()) overlays_ = {online};
        }
        run_->begin(world_);
        listenToWindow();
    }
    if (options_.sceneShotsDir && renderer_) {
        std::error_code ec;
        fs::create_directories(*options_.sceneShotsDir, ec);
        sceneShots_.emplace(*options_.sceneShotsDir);
    }
    if (!openTrace()) return false;
    scenesSeen_ = world_.scenesLoaded().size();
    settingsSeen_ = outside_.settings().changes();
    workFrom_ = lastStart_ = Clock::now();
    return true;
}

Replay Run::replayHeader() {
    Replay r;
    r.gameVersion = game_.version;
    r.contentHash = contentHash(world_.assets());
    r.seed = outside_.seed();
    r.startScene = options_.scene;
    r.player = outside_.settings().playerName();
    r.startedAt =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    r.autopilot = options_.autopilot;
    r.fixedDt = options_.fixedDt.value_or(0.0);
    // The prefs hold the player's settings, bindings and best score: what the game reads.
    const Prefs& prefs = outside_.services().prefs;
    r.prefs = prefs.all();
    r.prefTexts = prefs.allTexts();
    for (auto& [key, value] : options_.settingsForRun) r.prefs[key] = value;
    // A name for this run only is a given name: the game over does not ask.
    if (!options_.player.empty()) r.prefTexts[PlayerSettings::NAME_KEY] = options_.player;
    return r;
}

void Run::recordFrame(double clockBefore) {
    frameEvents_.clear();
    const std::vector<InputEvent>& events = recorder_->events();
    for (; eventsRecorded_ < events.size(); ++eventsRecorded_) frameEvents_.push_back(events[eventsRecorded_]);
    run_->frame(world_, deltaTicks_, frameEvents_, clockBefore);
}

void Run::listenToWindow() {
    if (!outside_.live()) return;
    OverlaySource* games = outside_.leaderboard();
    HouseAds* ads = outside_.houseAds();
    // A re-run has no leaderboard or ads of its own to show.
    overlays_.clear();
    for (const OverlaySource* o :
         std::initializer_list<const OverlaySource*>{games, ads, &outside_.saveProblems(), &outside_.notices()})
        if (o) overlays_.push_back(o);
    windowInput_ = std::make_unique<WindowInput>(world_, options_.pauseOnFocusLoss);
    windowInput_->recorder = recorder_.get();
    for (OverlaySource* o : std::initializer_list<OverlaySource*>{games, ads, &outside_.saveProblems()})
        if (o) windowInput_->overlays.push_back(o);
    windowInput_->onQuit = [this] { quit_ = true; };
    windowInput_->onScreenshot = [this] { shotAsked_ = true; };
    windowInput_->onFrameStats = [this] { showStats_ = !showStats_; };
    windowInput_->onFullscreen = [this] {
        PlayerSettings& settings = outside_.settings();
        settings.set(Choice::Fullscreen, settings.on(Choice::Fullscreen) ? 0 : 1);
    };
}

bool Run::openTrace() {
    if (!options_.traceFile) return true;
    traceOut_.open(*options_.traceFile);
    if (!traceOut_) {
        std::fprintf(stderr, "%s: cannot be written\n", options_.traceFile->c_str());
        return false;
    }
    trace_.emplace();
    return true;
}

void Run::play() {
    uint64_t first = replay_ ? watch() : 1;
    for (uint64_t frame = first; first && (options_.frames == 0 || frame <= options_.frames); ++frame)
        if (!playFrame(frame)) break;
    endWork(2);
}

bool Run::playFrame(uint64_t frame) {
    feedInput(frame);
    double dt = waitForFrame(frame);
    std::size_t scenesBefore = world_.scenesLoaded().size();
    uint64_t preparedBefore = world_.scenes().scenesPrepared();
    double clockBefore = world_.time().clock();
    world_.update(dt);
    followSettings();
    followGhost();
    drawFrame(frame);
    world_.endFrame();
    if (run_) recordFrame(clockBefore);
    afterFrame(frame, scenesBefore, preparedBefore);
    if (auto file = outside_.system().replayAsked()) watchAsked_ = {*file, world_.sceneName()};
    return !quit_ && !outside_.system().quitRequested() && !watchAsked_ && !stopSignal();
}

// A stage coming in brings its ghost; the ghost keeps to the stage's game time.
void Run::followGhost() {
    if (ghosts_.empty()) return;
    if (world_.scenesLoaded().size() != ghostScenes_) {
        ghostScenes_ = world_.scenesLoaded().size();
        ghostSeconds_ = 0.0;
        auto it = ghosts_.find(world_.sceneName());
        bool stage = game_.runFacts && game_.runFacts(world_, false).inStage;
        ghost_ = stage && it != ghosts_.end() ? &it->second : nullptr;
    } else {
        ghostSeconds_ += world_.time().delta();
    }
    constexpr float GHOST_ALPHA = 0.4f;
    std::optional<Renderer::Ghost> shown;
    if (ghost_)
        if (auto at = ghostAt(*ghost_, ghostSeconds_))
            if (SceneObject* craft = game_.runFacts(world_, true).craft)
                shown = Renderer::Ghost{craft, {at->x, at->y, craft->position().z}, GHOST_ALPHA};
    renderer_->setGhost(shown);
}

// Shows the replay until it is left (0), sought back (0, restartAt set) or
// taken over: then the frame to play on from.
uint64_t Run::watch() {
    // The controls already used before a seek back are not used again.
    while (scripted_ < script_.events().size() && script_.events()[scripted_].frame <= shownBefore_) ++scripted_;
    for (uint64_t frame = shownBefore_ + 1; options_.frames == 0 || frame <= options_.frames; ++frame) {
        watchControls(frame);
        if (quit_ || watch_->quit() || outside_.system().quitRequested() || stopSignal()) return 0;
        if (watch_->seeking() && watch_->seekTarget() != replayRun_->played() && !seekSince_)
            seekSince_ = ReplayRun::Clock::now();
        if (auto at = watch_->restartAt(replayRun_->played())) {
            restartAt_ = Watched{*at, frame, watch_->pace(), seekSince_};
            return 0;
        }
        if (watch_->takeOver()) {
            takeOver();
            return frame;
        }
        double real = waitForFrame(frame);
        noteSeek();  // a seek back to the very start lands as the run starts again
        uint64_t n = watch_->framesToRun(replayRun_->played(), real);
        std::size_t scenesBefore = world_.scenesLoaded().size();
        // In a window a seek shows how far it got now and then; headless
        // nobody looks, so it runs on (to a scene coming in at most) and a
        // scripted view repeats exactly on any machine.
        ReplayRun::Clock::time_point until = ReplayRun::Clock::time_point::max();
        if (watch_->hurrying() && outside_.live())
            until =
                ReplayRun::Clock::now() + std::chrono::duration_cast<ReplayRun::Clock::duration>(
                                              std::chrono::duration<double>(ReplayWatch::SEEK_SECONDS_A_SHOWN_FRAME));
        replayRun_->run(n, until);
        if (world_.scenesLoaded().size() != scenesBefore) watch_->sceneCame();
        noteSeek();
        watch_->setPlayed(replayRun_->played());
        followSettings();
        drawFrame(frame);
        afterFrame(frame, scenesBefore, world_.scenes().scenesPrepared());
    }
    return 0;
}

// A seek that has landed says where and how long it took from the key or
// click: what the viewer waited for.
void Run::noteSeek() {
    if (!seekSince_ || (watch_->seeking() && replayRun_->played() != watch_->seekTarget())) return;
    const double seconds = std::chrono::duration<double>(ReplayRun::Clock::now() - *seekSince_).count();
    seekSince_.reset();
    std::printf("Sought to frame %llu of the replay in %.2f s\n", static_cast<unsigned long long>(replayRun_->played()),
                seconds);
}

// The viewer's keys, from the window or (headless) the scripted input.
void Run::watchControls(uint64_t frame) {
    for (; scripted_ < script_.events().size() && script_.events()[scripted_].frame <= frame; ++scripted_) {
        const InputEvent& in = script_.events()[scripted_];
        if (in.kind != InputEvent::Kind::Down || isPadKey(in.key)) continue;
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = in.key;
        watch_->handle(e, std::nullopt);
    }
    if (!outside_.live()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit_ = true;
        std::optional<float> barX;
        if (e.type == SDL_MOUSEBUTTONDOWN && renderer_) {
            float ratio = outside_.display()->pixelRatio(), x = e.button.x * ratio, y = e.button.y * ratio;
            Rect bar =
                renderer_->view().fromReference(Rect{NoticeArea::X, NoticeArea::Y, NoticeArea::W, NoticeArea::H});
            if (x >= bar.x && x <= bar.x + bar.w && y >= bar.y && y <= bar.y + bar.h) barX = (x - bar.x) / bar.w;
        }
        watch_->handle(e, barX);
    }
}

// From here the player flies: their keys (the window's, or what is left of the
// script) and real frame times. Practice: the quiet services of a re-run keep it
// off the board, and nothing records it.
void Run::takeOver() {
    if (replay_->autopilot && game_.disengageAutopilot) game_.disengageAutopilot(world_);
    std::vector<InputEvent> rest(script_.events().begin() + static_cast<std::ptrdiff_t>(scripted_),
                                 script_.events().end());
    script_ = ScriptedInput(std::move(rest), options_.inputFile ? options_.inputFile->string() : "");
    listenToWindow();
    if (outside_.live()) overlays_.push_back(&*watch_);
    std::printf("Taken over at frame %llu of the replay: a practice run, never on the board\n",
                static_cast<unsigned long long>(replayRun_->played()));
}

void Run::feedInput(uint64_t frame) {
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
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET)
            windowChanged_ = true;
        windowInput_->handle(e, where);
    }
}

double Run::waitForFrame(uint64_t frame) {
    endWork(frame);
    const int fps = frameRate();
    // A frame lasts what the replay can say exactly: whole ticks.
    double dt = options_.fixedDt ? *options_.fixedDt : pacer_.wait(fps);
    deltaTicks_ = options_.fixedDt ? 0 : recordedTicks(dt);
    if (!options_.fixedDt && !replay_) dt = deltaTicks_ * Replay::DELTA_TICK_SECONDS;
    Clock::time_point start = Clock::now();
    lastPeriod_ = std::chrono::duration<double>(start - lastStart_).count();
    lastStart_ = workFrom_ = start;
    lastBudget_ = 1.0 / fps;
    return dt;
}

int Run::frameRate() {
    const int game = world_.time().pacedFps();
    if (!outside_.live()) return game;
    if (world_.scenesLoaded().size() != rateScenes_) {
        rateScenes_ = world_.scenesLoaded().size();
        fullRateScene_ = !game_.playsAtFullRate || game_.playsAtFullRate(world_);
    }
    if (windowChanged_) refreshRate_ = outside_.display()->refreshRate();
    // With vsync every frame waits for the screen anyway; without, only play
    // goes faster than the screen shows.
    const bool play = fullRateScene_ && world_.time().timeScale() > 0.f;
    return play && !outside_.settings().on(Choice::Vsync) ? game : std::min(game, refreshRate_);
}

void Run::endWork(uint64_t frame) {
    if (frame <= 1) return;
    const double work = std::chrono::duration<double>(Clock::now() - workFrom_).count();
    stats_.add(work, lastPeriod_, lastBudget_, lastLoaded_);
    if (lastStaged_) stats_.addStaging(work);
}

// The window follows the player's settings (the options screen, F11).
void Run::followSettings() {
    PlayerSettings& settings = outside_.settings();
    if (!outside_.live() || settings.changes() == settingsSeen_) return;
    settingsSeen_ = settings.changes();
    Display& display = *outside_.display();
    if (settings.on(Choice::Fullscreen) != display.fullscreen()) display.setFullscreen(settings.on(Choice::Fullscreen));
    display.setVsync(settings.on(Choice::Vsync));
    if (const auto kind = static_cast<Display::Kind>(settings.value(Choice::Renderer)); kind != display.kind()) {
        // Every texture belongs to the old renderer: the new one makes its own.
        renderer_.reset();
        if (!display.setKind(kind)) {
            std::fprintf(stderr, "Cannot draw: %s\n", display.error().c_str());
            quit_ = true;
            return;
        }
        std::printf("Renderer: %s\n", display.choice().c_str());
        renderer_ = std::make_unique<Renderer>(display.renderer(), world_.assets(), DrawOptions{}, spriteStore());
    }
}

void Run::drawFrame(uint64_t frame) {
    bool sceneShotDue = sceneShots_ && sceneShots_->due(world_);
    drewLast_ = renderer_ && (outside_.live() || options_.drawEveryFrame || frame == options_.frames || sceneShotDue);
    if (!drewLast_) return;
    SDL_Renderer* sdl = outside_.display()->renderer();
    // A headless picture holds every texture asked for by now: screenshots of
    // one run are the same on any machine, however busy.
    if (!outside_.live() && (frame == options_.frames || sceneShotDue)) renderer_->sprites().finishPending();
    // A window shows the last frame presented until something is drawn over
    // it: a frame just like it (a paused game, a menu at rest) is not drawn
    // again, unless the window system may have lost it.
    const bool drawn = draw(outside_.live() && !sceneShotDue && !windowChanged_);
    windowChanged_ = false;
    if (drawn) stats_.addDrawn(renderer_->counts().copies, renderer_->counts().screens());
    if (options_.drawEveryFrame && !outside_.live()) {
        // The pixels fetched as a screenshot fetches them, so the figures
        // include every draw the renderer had queued.
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl, &w, &h);
        readBack_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, readBack_.data(), w * 4);
    }
    if (sceneShotDue) {
        std::string why;
        fs::path file = sceneShots_->file(world_);
        if (saveScreenshot(sdl, file, why))
            std::printf("Screenshot of %s: %s\n", world_.sceneName().c_str(), file.c_str());
        else
            std::fprintf(stderr, "%s: screenshot not written: %s\n", file.c_str(), why.c_str());
    }
    if (outside_.live() && drawn) SDL_RenderPresent(sdl);
    renderer_->endFrame(world_.time().clock());
}

bool Run::draw(bool mayReuse) {
    const FrameStats* panel = showStats_ ? &stats_ : nullptr;
    if (mayReuse && !shotAsked_) return renderer_->redraw(world_, overlays_, panel);
    renderer_->draw(world_, overlays_, panel);
    if (!shotAsked_) return true;
    shotAsked_ = false;
    std::string why;
    fs::path file = screenshotName(data_);
    if (saveScreenshot(outside_.display()->renderer(), file, why)) {
        std::printf("Screenshot: %s\n", file.c_str());
        outside_.notices().show("Screenshot: " + file.string());
    } else {
        std::fprintf(stderr, "%s: screenshot not written: %s\n", file.c_str(), why.c_str());
        outside_.notices().show("Screenshot not written: " + why);
    }
    return true;
}

void Run::afterFrame(uint64_t frame, std::size_t scenesBefore, uint64_t preparedBefore) {
    // An ad belongs to the moment it was asked for: the next stage starts clear.
    if (HouseAds* ads = outside_.houseAds(); ads && world_.scenesLoaded().size() != scenesSeen_) ads->closeOverlay();
    scenesSeen_ = world_.scenesLoaded().size();
    outside_.runGamesCallbacks();
    if (options_.dumpFile && frame % checksums_.every() == 0)
        checksums_.add(frame, stateChecksum(world_, game_.writeSharedState));
    // Staging a scene ahead is the reading part of a load, moved to a load screen's frame.
    lastLoaded_ = world_.scenesLoaded().size() != scenesBefore || world_.scenes().scenesPrepared() != preparedBefore;
    lastStaged_ = world_.scenes().stagingSlices() != slicesSeen_ || preparedLast_;
    slicesSeen_ = world_.scenes().stagingSlices();
    preparedLast_ = world_.scenes().scenesPrepared() != preparedBefore;
    if (trace_ && frame % options_.traceEvery == 0) {
        trace_->line(world_, game_.writeSharedState, outside_.log(), traceLines_);
        if (traceLines_.size() >= (1u << 20)) {
            traceOut_ << traceLines_;
            traceLines_.clear();
        }
    }
}

// Every file the run was asked for is tried, and each one not written says why.
void Run::writeOutput(const fs::path& file, const std::string& text) {
    std::string why;
    if (writeFileAtomically(file, text, why)) return;
    std::fprintf(stderr, "%s: cannot be written: %s\n", file.c_str(), why.c_str());
    status_ = 1;
}

int Run::finish() {
    if (int sig = stopSignal())
        std::fprintf(stderr, "stopped by SIG%s; writing what the run was asked for\n", sigabbrev_np(sig));
    if (trace_) {
        traceOut_ << traceLines_;
        traceOut_.close();
        if (!traceOut_) {
            std::fprintf(stderr, "%s: cannot be written\n", options_.traceFile->c_str());
            status_ = 1;
        }
    }
    if (options_.screenshotFile && renderer_) {
        // Headless runs drew the last frame already unless they ended early.
        if (outside_.live() || !drewLast_) {
            if (!outside_.live()) renderer_->sprites().finishPending();
            renderer_->draw(world_, overlays_);
        }
        std::string why;
        if (!saveScreenshot(outside_.display()->renderer(), *options_.screenshotFile, why)) {
            std::fprintf(stderr, "%s: screenshot not written: %s\n", options_.screenshotFile->c_str(), why.c_str());
            status_ = 1;
        }
    }
    // The run still going ends here: its replay is written before we return.
    if (run_) run_->finish(world_);
    run_.reset();
    if (options_.recordFile) {
        writeOutput(*options_.recordFile, recorder_->text());
        if (recorder_->skipped())
            std::fprintf(stderr, "%zu presses on widgets without a scene id were not recorded\n", recorder_->skipped());
    }
    if (options_.statsFile) writeOutput(*options_.statsFile, stats_.json().dump(2) + "\n");
    if (options_.dumpFile) {
        // Kept in the order written, so the version comes first.
        auto dump = nlohmann::ordered_json::parse(dumpText(world_, game_.writeSharedState, outside_.log()));
        dump["checksums"] = checksums_.json();
        writeOutput(*options_.dumpFile, dump.dump(2) + "\n");
    }
    return status_;
}

}  // namespace

// --replay: the replay re-run as it was played, shown in the window; a seek
// back starts it again and runs it to there.
static int watchReplay(const AppOptions& given, const GameHooks& game, const Assets& assets, const fs::path& data,
                       const AppConfig& config) {
    std::string bytes, why;
    Replay replay;
    if (!readRegularFile(*given.replayFile, MAX_REPLAY_BYTES, bytes, why) || !decodeReplay(bytes, replay, why)) {
        std::fprintf(stderr, "%s: not a replay this game can read: %s\n", given.replayFile->c_str(), why.c_str());
        return 2;
    }
    if (auto refused = whyNotRerun(replay, game, assets)) {
        std::fprintf(stderr, "%s: %s\n", given.replayFile->c_str(), refused->c_str());
        return 2;
    }
    AppOptions options = rerunOptions(replay, given);
    options.recordFile.reset();
    // A seek back starts again in the same window: no new window, no flash,
    // full screen kept.
    std::unique_ptr<Display> window;
    for (Watched from;;) {
        ComponentRegistry registry;
        freshStart(game, registry);
        AppServices outside(options, assets, data, config, std::move(window));
        if (!outside.ok()) return 1;
        Engine engine(outside.services(), registry, assets);
        Run run(options, game, outside, engine.world(), data, &replay, from);
        if (!run.start()) return 1;
        run.play();
        if (auto at = run.restartAt(); at && !stopSignal()) {
            from = *at;
            window = outside.handOverWindow();
            continue;
        }
        return run.finish();
    }
}

// One start of play: the engine built, the first scene, the frames.
// `asked`: the replay the game asked to show at its end, and from which scene.
static int playUntilAsked(const AppOptions& options, const GameHooks& game, const Assets& assets, const fs::path& data,
                          const AppConfig& config, std::optional<std::pair<std::string, std::string>>& asked) {
    ComponentRegistry registry;
    freshStart(game, registry);

    AppServices outside(options, assets, data, config);
    if (!outside.ok()) return 1;
    Engine engine(outside.services(), registry, assets);
    if (options.check) return checkAll(engine.world());

    Run run(options, game, outside, engine.world(), data);
    if (!run.start()) return 1;
    run.play();
    asked = run.watchAsked();
    return run.finish();
}

// Play, and whenever the game asks to show a replay, show it, then come back
// to the scene that asked, started afresh again.
static int playAndWatch(const AppOptions& first, const GameHooks& game, const Assets& assets, const fs::path& data,
                        const AppConfig& config) {
    AppOptions options = first;
    for (;;) {
        std::optional<std::pair<std::string, std::string>> asked;
        int status = playUntilAsked(options, game, assets, data, config, asked);
        if (!asked || stopSignal()) return status;
        AppOptions watching = options;
        watching.replayFile = asked->first;
        watching.inputFile.reset();
        watching.dumpFile.reset();
        std::printf("Watching %s\n", asked->first.c_str());
        if (int shown = watchReplay(watching, game, assets, data, config); shown != 0) return shown;
        // The script and the recording were the first start's.
        options.scene = asked->second;
        options.inputFile.reset();
        options.recordFile.reset();
        options.autopilot = false;
    }
}

int runApp(const AppOptions& options, const GameHooks& game) {
    std::optional<Assets> assets = findAssets(options);
    if (!assets) return 1;
    fs::path data = dataDirectory(options);
    // The player's own stages are scenes too, found after every shipped one.
    assets->setStageFolder(data / "stages");
    std::optional<AppConfig> config = loadConfig(*assets, data);
    if (!config) return 1;

    // Ours, not SDL's: its handlers only reach a window's event queue.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!options.check) catchStopSignals();
    if (options.verifyFile) return verifyCommand(*options.verifyFile, game, *assets, *config);
    if (options.replayFile) return watchReplay(options, game, *assets, data, *config);
    return playAndWatch(options, game, *assets, data, *config);
}

}  // namespace platform
