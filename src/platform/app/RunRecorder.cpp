/*
 * Records the game frame by frame into one stream in memory and saves the runs found in it.
 * `frame` gets the frame's checks from `replayMarks`, adds them to the stream with its input, then
 * uses scene changes to start a run, count its stages or end it. `begin` comes before the first
 * frame; `finish` or the destructor closes a run still going. Writing, pruning and listing files
 * happen in jobs posted to the writer thread, which carry their own copies of the bytes and score.
 */
#include "platform/app/RunRecorder.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Files.hpp"
#include "platform/core/FrameClock.hpp"
#include "platform/core/World.hpp"
#include "platform/diag/JsonText.hpp"
#include "platform/diag/StateChecksum.hpp"

namespace platform {

namespace fs = std::filesystem;

// Rounds to the nearest tick after clamping, so a negative time gives 0 and a stall no more than
// the clock's longest frame.
uint32_t recordedTicks(double seconds) {
    double clamped = std::clamp(seconds, 0.0, FrameClock::MAX_DELTA_SECONDS);
    return static_cast<uint32_t>(std::llround(clamped / Replay::DELTA_TICK_SECONDS));
}

void replayMarks(World& world, const GameHooks& game, uint64_t frame, double clockBefore, MarksSeen& seen,
                 std::vector<ReplayMark>& out) {
    double clock = world.time().clock();
    if (world.scenesLoaded().size() != seen.scenes) {
        seen.scenes = world.scenesLoaded().size();
        ReplayMark m;
        m.frame = frame;
        m.kind = ReplayMark::Kind::Scene;
        m.shared = world.sceneName();
        out.push_back(std::move(m));
    }
    // Compares which tenth of a second the clock is in before and after the frame: 0.09 to 0.11
    // crosses into a new one. A long frame that crosses several still gives one set of marks.
    if (std::floor(clock / CRAFT_EVERY_SECONDS) > std::floor(clockBefore / CRAFT_EVERY_SECONDS)) {
        if (game.runFacts)
            if (SceneObject* craft = game.runFacts(world, true).craft) {
                ReplayMark m;
                m.frame = frame;
                m.kind = ReplayMark::Kind::Craft;
                m.x = craft->position().x;
                m.y = craft->position().y;
                out.push_back(m);
            }
        std::string shared;
        if (game.writeSharedState) {
            JsonText text(shared);
            game.writeSharedState(text);
        }
        auto changed = nlohmann::json::object();
        // Most ticks change nothing: the text says so without parsing it.
        if (shared != seen.text) {
            auto now = nlohmann::json::parse(shared, nullptr, false);
            if (now.is_object())
                for (auto& [key, value] : now.items()) {
                    std::string text = value.dump();
                    // A field not met before starts as an empty string, which no JSON dump equals,
                    // so it counts as changed. After {"a":1,"b":2}, the text {"a":1,"b":3} marks
                    // just {"b":3}.
                    if (auto& was = seen.fields[key]; was != text) {
                        was = std::move(text);
                        changed[key] = value;
                    }
                }
            seen.text = std::move(shared);
        }
        if (!changed.empty()) {
            ReplayMark m;
            m.frame = frame;
            m.kind = ReplayMark::Kind::Shared;
            m.shared = changed.dump();
            if (m.shared.size() <= MAX_REPLAY_SHARED) out.push_back(std::move(m));
        }
    }
    if (std::floor(clock) > std::floor(clockBefore)) {
        ReplayMark m;
        m.frame = frame;
        m.kind = ReplayMark::Kind::Checksum;
        m.checksum = stateChecksum(world, game.writeSharedState);
        m.objects = world.objects().size();
        out.push_back(m);
    }
}

namespace {

// Kept runs are named by when they ended, so names sort oldest first.
fs::path freshName(const fs::path& folder) {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    long long seconds = std::chrono::duration_cast<std::chrono::seconds>(now).count();
    for (int n = 0;; ++n) {
        // The padding makes name order match time order: second 1700000000 gives
        // run-001700000000-000, and another run kept in that same second gets -001.
        fs::path p = folder / fmt::format("run-{:012}-{:03}.rsreplay", seconds, n);
        std::error_code ec;
        if (!fs::exists(p, ec)) return p;
    }
}

bool writeInto(const fs::path& folder, const fs::path& file, const std::string& bytes, SaveProblems* problems) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::string why;
    if (!ec && writeFileAtomically(file, bytes, why)) return true;
    if (ec) why = ec.message();
    if (problems) problems->failed(file, why);
    return false;
}

}  // namespace

// Works in two passes, oldest first: it drops runs neither recent nor best, then, while the rest
// is too big, drops more, recent ones included. Best runs are spared in both, so the total can
// stay over the limit.
void pruneReplays(const fs::path& folder) {
    struct Kept {
        fs::path file;
        std::uintmax_t bytes;
        Replay::End end;
        bool keep = false;
    };
    std::vector<Kept> runs;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path& p = it->path();
        std::string name = p.filename().string();
        if (!name.starts_with("run-") || p.extension() != ".rsreplay") continue;
        std::string bytes, why;
        Replay r;
        // A file that does not read is no one's best: it goes first.
        Kept k{p, it->file_size(ec), {}};
        if (readRegularFile(p, MAX_REPLAY_BYTES, bytes, why) && decodeReplay(bytes, r, why)) k.end = r.end;
        runs.push_back(std::move(k));
    }
    // Sorted before `best` takes pointers into the vector, which must not grow or be reordered
    // after that.
    std::sort(runs.begin(), runs.end(), [](const Kept& a, const Kept& b) { return a.file < b.file; });
    for (std::size_t i = runs.size() > KEEP_LAST ? runs.size() - KEEP_LAST : 0; i < runs.size(); ++i)
        runs[i].keep = true;
    // The best to reach each stage; the best of all is the best to reach the first.
    std::map<int32_t, Kept*> best;
    // A run competes for each stage it reached, and a tie stays with the older one. If A has 500
    // points and 1 stage, and B has 300 and 3, A is best for stage 1, B for 2 and 3.
    for (Kept& k : runs)
        for (int32_t s = 1; s <= k.end.stages; ++s)
            if (!best[s] || k.end.score > best[s]->end.score) best[s] = &k;
    std::uintmax_t total = 0;
    for (Kept& k : runs) total += k.bytes;
    auto drop = [&](Kept& k) {
        if (fs::remove(k.file, ec)) total -= k.bytes;
        // Zero marks the file as dealt with, so the second pass skips it; if removal failed, its
        // size still counts in `total`.
        k.bytes = 0;
    };
    for (Kept& k : runs)
        if (!k.keep && std::none_of(best.begin(), best.end(), [&](auto& b) { return b.second == &k; })) drop(k);
    for (Kept& k : runs) {
        if (total <= MAX_FOLDER_BYTES) break;
        if (k.bytes && std::none_of(best.begin(), best.end(), [&](auto& b) { return b.second == &k; })) drop(k);
    }
}

std::vector<KeptRun> listKeptRuns(const fs::path& folder) {
    std::vector<KeptRun> runs;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // The player's own runs, and runs downloaded from the online board.
        const std::string name = it->path().filename().string();
        if (!name.starts_with("run-") && !name.starts_with("online-")) continue;
        std::string bytes, why;
        Replay r;
        if (!readRegularFile(it->path(), MAX_REPLAY_BYTES, bytes, why) || !decodeReplay(bytes, r, why)) continue;
        runs.push_back(
            {it->path().string(), r.startedAt, r.player, r.end.score, r.end.stages, r.end.gameSeconds, r.end.complete});
    }
    // Descending by path: "run-" sorts after "online-", so the player's own runs come first here,
    // and higher numbers are newer.
    std::sort(runs.begin(), runs.end(), [](const KeptRun& a, const KeptRun& b) { return a.file > b.file; });
    return runs;
}

RunRecorder::RunRecorder(const Replay& start, fs::path folder, const GameHooks& game, SaveProblems& problems,
                         std::shared_ptr<KeptRuns> kept, std::size_t maxBytes)
    : game_(game), folder_(std::move(folder)), problems_(problems), kept_(std::move(kept)), stream_(start),
      maxBytes_(maxBytes) {
    // A run the game was last killed in is kept as far as its last checkpoint.
    writer_.post([folder = folder_, kept = kept_] {
        std::error_code ec;
        fs::path left = folder / RUN_IN_PROGRESS;
        if (fs::is_regular_file(left, ec)) {
            // The leftover run is named by the time of this start, not of the kill, so pruning
            // counts it among the latest.
            fs::rename(left, freshName(folder), ec);
            pruneReplays(folder);
        }
        kept->set(listKeptRuns(folder));
    });
}

RunRecorder::~RunRecorder() {
    if (inRun_) endRun(true);
    writer_.flush();
}

void RunRecorder::begin(World& world) {
    // Set even when no run starts, so that `frame` does not take the start scene for a new one.
    scenesSeen_ = world.scenesLoaded().size();
    RunFacts facts = game_.runFacts ? game_.runFacts(world, false) : RunFacts{};
    if (!facts.inStage) return;
    inRun_ = true;
    end_ = {1, facts.score, 1, 0.0, false};
    lastStage_ = world.sceneName();
}

void RunRecorder::frame(World& world, uint32_t deltaTicks, const std::vector<InputEvent>& events, double clockBefore) {
    if (full_) return;
    if (stream_.bytes() >= maxBytes_) {
        // Past this the file would be too big to read back: keep what there is.
        full_ = true;
        std::fprintf(stderr,
                     "The game has been on too long to record further: runs from now on are not kept as replays "
                     "(start the game again to record them)\n");
        if (inRun_) endRun(false);
        return;
    }
    marks_.clear();
    // The stream has not taken this frame yet, hence the + 1; the marks are made first because
    // they go into the stream with it.
    replayMarks(world, game_, stream_.frames() + 1, clockBefore, marksSeen_, marks_);
    stream_.frame(deltaTicks, events, marks_);
    if (!game_.runFacts) return;
    bool secondPassed = std::any_of(marks_.begin(), marks_.end(),
                                    [](const ReplayMark& m) { return m.kind == ReplayMark::Kind::Checksum; });
    // A run starts and ends with a scene; between, its score is read when checkpointed.
    bool sceneCame = world.scenesLoaded().size() != scenesSeen_;
    scenesSeen_ = world.scenesLoaded().size();
    if (inRun_) end_.gameSeconds += world.time().delta();
    if (!sceneCame && !(inRun_ && secondPassed)) return;
    RunFacts facts = game_.runFacts(world, false);
    if (facts.inStage && !inRun_) {
        // The stage came in at this frame's end: the run plays from the next.
        inRun_ = true;
        // The stream now holds this frame, so a stage that came in on frame 300 starts its run at
        // 301.
        end_ = {stream_.frames() + 1, facts.score, 1, 0.0, false};
        lastStage_ = world.sceneName();
        return;
    }
    if (!inRun_) return;
    if (!facts.inStage) {
        end_.score = facts.score;
        endRun(true);
        return;
    }
    end_.score = facts.score;
    // Reloading the same stage adds nothing; a change of name adds one, even when it goes back to
    // an earlier stage.
    if (world.sceneName() != lastStage_) {
        lastStage_ = world.sceneName();
        ++end_.stages;
    }
    if (secondPassed) save(stream_.file(end_), false);
}

void RunRecorder::finish(World& world) {
    if (!inRun_) return;
    if (game_.runFacts) end_.score = game_.runFacts(world, false).score;
    endRun(true);
}

// The stream is not reset: it goes on into the next run, and `end_` holds the frame this one began
// at.
void RunRecorder::endRun(bool complete) {
    inRun_ = false;
    end_.complete = complete;
    save(stream_.file(end_), true);
}

void RunRecorder::save(std::string bytes, bool complete) {
    // Checkpoints share a slot: a slow disk writes only the newest.
    constexpr int CHECKPOINT_SLOT = 0;
    if (!complete) {
        writer_.post([folder = folder_, bytes = std::move(bytes),
                      problems = &problems_] { writeInto(folder, folder / RUN_IN_PROGRESS, bytes, problems); },
                     CHECKPOINT_SLOT);
        return;
    }
    // The score is copied because the game thread may start another run before the job executes.
    // `runKept_` is read on the writer thread, so it must be set before a run can end.
    writer_.post(
        [this, folder = folder_, bytes = std::move(bytes), problems = &problems_, kept = kept_, score = end_.score] {
            bool written = writeInto(folder, freshName(folder), bytes, problems);
            if (runKept_) runKept_(bytes, score);
            // The checkpoint is removed only once the full file is written. After a failed write
            // it stays until another checkpoint replaces it or the next start picks it up.
            if (!written) return;
            std::error_code ec;
            fs::remove(folder / RUN_IN_PROGRESS, ec);
            pruneReplays(folder);
            kept->set(listKeptRuns(folder));
        });
}

}  // namespace platform
