#pragma once
// Everything played from the game's start is recorded as it is played, in memory; each run in it (a
// stage shown, to the title, the ending or leaving) is saved as a replay by a
// writer thread when it ends, and checkpointed every second of game time
// while it goes, so a crash or a kill loses at most that second.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/AppOptions.hpp"
#include "platform/diag/Dump.hpp"
#include "platform/input/Replay.hpp"
#include "platform/services/KeptRuns.hpp"
#include "platform/settings/SaveProblems.hpp"
#include "platform/settings/WriterThread.hpp"

namespace platform {

class World;

/// The file a run in progress is checkpointed to, in the replays folder.
inline constexpr const char* RUN_IN_PROGRESS = "current.rsreplay";
/// Game seconds between craft positions (ghosts, and naming what differs).
inline constexpr double CRAFT_EVERY_SECONDS = 0.1;

/// A frame of `seconds` as it is played and recorded: whole replay ticks,
/// within the frame clock's clamp, so a re-run plays exactly the same frames.
uint32_t recordedTicks(double seconds);

/// What the marks so far have said: the shared fields as last marked (the
/// whole text, and each field's JSON by "Class.field"), the scenes that came.
struct MarksSeen {
    std::string text;
    std::map<std::string, std::string> fields;
    std::size_t scenes = 1;
};

/// What a frame adds to a replay's checks: the scene that came in at its end,
/// the craft ten times a second, with it the shared fields that changed since
/// `seen` (which it updates) as one JSON object, and the state checksum every
/// whole second. `clockBefore` is
/// the game clock before the frame. The recorder and the verifier both use
/// it, so they check alike.
void replayMarks(World& world, const GameHooks& game, uint64_t frame, double clockBefore, MarksSeen& seen,
                 std::vector<ReplayMark>& out);

class RunRecorder {
public:
    /// Records into `folder` (created when first written); `start` holds the
    /// header: versions, seed, scene, player, date, prefs. A run left by a
    /// killed game is kept first.
    /// Failed writes are told through `problems`, which must outlive the
    /// recorder; `kept` is refreshed after every save. A game recorded to
    /// `maxBytes` (hours of play, or a night in the attract mode) stops there:
    /// a run going on is kept as it stands, later ones are not recorded.
    RunRecorder(const Replay& start, std::filesystem::path folder, const GameHooks& game, SaveProblems& problems,
                std::shared_ptr<KeptRuns> kept, std::size_t maxBytes = MAX_REPLAY_BYTES - (1u << 20));
    /// Saves a run still going as it stood at its last second, and waits for the writes.
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    /// Before the first frame: a game started in a stage starts its run at frame 1.
    void begin(World& world);
    /// After frame `frame`: its delta as played, the events fed into it and
    /// what came of it. `clockBefore`: the game clock before the frame.
    void frame(World& world, uint32_t deltaTicks, const std::vector<InputEvent>& events, double clockBefore);

    /// The game exits: a run still going ends here, with the score it has.
    void finish(World& world);

    /// Each finished run, on the writer thread once its file is written (or
    /// failed): the online board's outbox takes it from here.
    void onRunKept(std::function<void(const std::string& replay, int32_t score)> kept) { runKept_ = std::move(kept); }

    bool inRun() const { return inRun_; }
    /// Returns once every replay asked for so far is on disk (or failed).
    void flush() { writer_.flush(); }

private:
    void endRun(bool complete);
    void save(std::string bytes, bool complete);

    const GameHooks& game_;
    const std::filesystem::path folder_;
    SaveProblems& problems_;
    std::shared_ptr<KeptRuns> kept_;
    ReplayStream stream_;
    std::vector<ReplayMark> marks_;
    MarksSeen marksSeen_;
    Replay::End end_;
    bool inRun_ = false;
    const std::size_t maxBytes_;
    bool full_ = false;
    std::string lastStage_;
    std::size_t scenesSeen_ = 0;
    std::function<void(const std::string&, int32_t)> runKept_;
    WriterThread writer_;  // last: it runs its queued writes before the rest goes
};

/// The kept replays in `folder`: the last KEEP_LAST runs, the best run and
/// the best run to reach each stage stay; older ones go, oldest first, while
/// the folder holds more than MAX_FOLDER_BYTES.
inline constexpr std::size_t KEEP_LAST = 20;
inline constexpr std::uintmax_t MAX_FOLDER_BYTES = 48u << 20;
void pruneReplays(const std::filesystem::path& folder);
/// The runs in `folder` that read: the player's own, newest first, then the online board's downloads.
std::vector<KeptRun> listKeptRuns(const std::filesystem::path& folder);

}  // namespace platform
