#pragma once
// The leaderboard file: SQLite in the data folder, a run one row. Checks the
// file at open and sets aside (numbered) one it cannot use; waits for a file
// another program holds. Writes come from one thread at a time (the games
// client's writer); reads may come from any thread.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/settings/SaveProblems.hpp"

struct sqlite3;

namespace platform {

class LeaderboardStore {
public:
    static constexpr int SCHEMA_VERSION = 2;
    /// How long one try waits for a file another program holds, and how long
    /// a score still waiting when the game quits is tried on.
    static constexpr int BUSY_WAIT_MS = 250;
    static constexpr int LAST_WAIT_MS = 3000;

    /// Opens (or creates) `file`. A file that is not a leaderboard of this
    /// version and layout is moved aside (numbered) with a warning and a new
    /// one is started; one another program holds is opened once it is free.
    /// Failed writes are told through `problems`.
    LeaderboardStore(std::filesystem::path file, const std::string& playerName, std::shared_ptr<SaveProblems> problems);
    ~LeaderboardStore();
    LeaderboardStore(const LeaderboardStore&) = delete;
    LeaderboardStore& operator=(const LeaderboardStore&) = delete;

    /// Open, or waiting for another program to let go of the file.
    bool usable() const { return db_ != nullptr || openLater_; }

    // The writer's calls.
    /// A stage of a run begins; `firstOfRun` (or a stage with no run before it) starts a new run.
    void stageBegun(bool firstOfRun);
    /// Stores `score` on `board`: the run's row raised to it, or a new row.
    /// While another program holds the file the score waits and is tried
    /// again; false, told through the problems, when it was not kept.
    bool keep(int64_t score, const std::string& board);
    /// The name goes on this run's rows (the last run's, until another begins) and on every later one.
    void rename(const std::string& name);
    /// The name of this player's rows.
    const std::string& player() const { return player_; }
    /// Called inside each score's transaction, before its commit: where the
    /// crash-safety test kills the process.
    void onInsideInsert(std::function<void()> hook) { insideInsert_ = std::move(hook); }
    /// From now, a score waiting for a busy file is given up after LAST_WAIT_MS
    /// (for all the scores still waiting together): the game is quitting.
    void giveUpSoon();

    struct Row {
        std::string player;
        int64_t score;
        std::string date;  ///< YYYY-MM-DD, local time
        int32_t stages;    ///< stages the run reached (0: not known, a score of an older version)
    };
    /// Best scores first (ties: earlier first), at most `limit`. Any thread.
    std::vector<Row> top(const std::string& board, int limit) const;
    /// The board of the latest score in the file ("" when none). Any thread.
    std::string latestBoard() const;

private:
    bool open();
    /// Sets the file aside and opens a new, empty one in its place.
    void replaceUnusable();
    bool isBusy() const;
    void closeDb();
    /// Tries the score until it is stored, fails for another reason than a
    /// busy file, or the game has quit and LAST_WAIT_MS passed.
    std::string storeWhenFree(int64_t score, const std::string& board);
    /// Stores one score in a transaction of its own: a new row, or the run's
    /// row raised to it; "" or why it failed. A file found damaged only now
    /// is set aside and the score goes to a new one.
    std::string store(int64_t score, const std::string& board, int& code);
    /// One try; `code` is SQLite's result when it failed.
    std::string storeOnce(int64_t score, const std::string& board, int& code);
    /// This run's row on `board`, 0 when it has none.
    int64_t runRow(const std::string& board) const;

    std::filesystem::path file_;
    std::string player_;
    // The run being played (or, before any, the last score reported), its
    // stages and its row on each board.
    bool inRun_ = false;
    int32_t runStages_ = 0;
    std::vector<std::pair<std::string, int64_t>> runRows_;
    std::shared_ptr<SaveProblems> problems_;
    sqlite3* db_ = nullptr;       // serialized mode: the writer and the readers share it
    mutable std::mutex dbMutex_;  // held by the reads and by the writer while it replaces db_
    bool openLater_ = false;      // busy at start: opened by the first write
    // Steady-clock ticks after which a busy score is given up: set when the game quits.
    std::atomic<int64_t> givingUpAt_{INT64_MAX};
    std::function<void()> insideInsert_;
};

}  // namespace platform
