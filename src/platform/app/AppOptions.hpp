#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.hpp"

namespace platform {

class ComponentRegistry;
class World;
class DumpWriter;
class SceneObject;

/// Everything the command line can set.
struct AppOptions {
    std::string scene = "Splash";
    std::optional<std::filesystem::path> assetsDir;
    std::optional<std::filesystem::path> dataDir;
    bool headless = false;
    /// Quit after this many frames; 0 runs until the player quits.
    uint64_t frames = 0;
    /// Every frame this long (seconds); exact repeats for tests and replays.
    std::optional<double> fixedDt;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::optional<std::filesystem::path> inputFile;
    std::optional<std::filesystem::path> recordFile;
    std::optional<std::filesystem::path> dumpFile;
    /// One line of state every `traceEvery` frames (see platform/diag/DUMP.md).
    std::optional<std::filesystem::path> traceFile;
    uint64_t traceEvery = 1;
    std::optional<std::filesystem::path> screenshotFile;
    /// A picture of every scene shown, a moment after it comes in.
    std::optional<std::filesystem::path> sceneShotsDir;
    bool check = false;
    std::string player;
    /// The online board's server (overrides the config's; "" turns it off).
    std::optional<std::string> server;
    bool pauseOnFocusLoss = true;
    bool vsync = false;
    /// Headless: every frame drawn and read back, as a screenshot would be (no file is written).
    bool drawEveryFrame = false;
    /// Player settings for this run only, by prefs key ("musicVolume" 40); not written back.
    std::vector<std::pair<std::string, int>> settingsForRun;
    /// The game's pilot flies every scene (attract mode, tests, soak runs).
    bool autopilot = false;
    /// At exit, the frame-time figures of the run as JSON (see FrameStats).
    std::optional<std::filesystem::path> statsFile;
    /// --verify: re-run this replay headless and check it; --replay: watch it.
    std::optional<std::filesystem::path> verifyFile;
    std::optional<std::filesystem::path> replayFile;
    /// A re-run of a replay: the prefs it started with, kept in memory only,
    /// and no real leaderboard, ads or browser (a re-run never reaches the board).
    std::optional<std::map<std::string, int32_t>> rerunPrefs;
    std::map<std::string, std::string> rerunPrefTexts;
};

/// What a replay keeps of the game as it goes (see RunRecorder).
struct RunFacts {
    /// A stage is being played: a run is on.
    bool inStage = false;
    int32_t score = 0;
    /// The craft, when asked for and there is one.
    SceneObject* craft = nullptr;
};

/// What the game adds to the engine: its component types and its shared fields.
struct GameHooks {
    std::function<void(ComponentRegistry&)> registerComponents;
    std::function<void()> resetSharedState;
    /// Writes the shared fields as one JSON object (the dump's "shared").
    std::function<void(DumpWriter&)> writeSharedState;
    /// Puts the game's pilot in charge of the craft for the whole run.
    std::function<void(World&)> engageAutopilot;
    std::function<void(World&)> disengageAutopilot;
    /// The run's state after a frame; the craft only when `withCraft`.
    std::function<RunFacts(World&, bool withCraft)> runFacts;
    /// The game's version, as --version prints it (replays carry it).
    std::string version;
    /// Whether the scene just come in is play whose frames run at the game's
    /// own rate (a stage); a window shows every other scene, and a paused
    /// one, at the display's rate. Unset: every scene is play.
    std::function<bool(const World&)> playsAtFullRate;
    /// Once the first scene has loaded (and the pilot, if asked, is in
    /// charge): what the command line asked of the game beyond a scene.
    std::function<void(World&)> afterStart;
};

/// The player's data folder: --data-dir, else $XDG_DATA_HOME/rotorstorm
/// (an empty value counts as unset), else ~/.local/share/rotorstorm.
std::filesystem::path dataDirectory(const AppOptions& options);

/// Runs the app; returns the process exit code.
int runApp(const AppOptions& options, const GameHooks& game);

}  // namespace platform
