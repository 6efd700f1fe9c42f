#pragma once
// The shipped games-service client: a local profile (the player's name) and a
// leaderboard kept in SQLite in the data folder, shown as an overlay. Scores
// are written on a writer thread; their callbacks run on the main loop.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/GamesService.hpp"
#include "platform/widgets/Overlay.hpp"
#include "platform/services/SaveProblems.hpp"
#include "platform/services/WriterThread.hpp"

struct sqlite3;

namespace platform {

class LocalGamesService final : public GamesService, public OverlaySource {
public:
    static constexpr int SCHEMA_VERSION = 2;
    static constexpr int SHOWN_ROWS = 10;
    /// Longest player name kept, in characters.
    static constexpr std::size_t NAME_CHARS = 24;
    /// Of which the leaderboard shows this many.
    static constexpr std::size_t SHOWN_NAME_CHARS = 16;
    /// How long one try waits for a file another program holds, and how long
    /// a score still waiting when the game quits is tried on.
    static constexpr int BUSY_WAIT_MS = 250;
    static constexpr int LAST_WAIT_MS = 3000;

    /// Opens (or creates) `dbFile`. A file that is not a leaderboard of this
    /// version and layout is moved aside (numbered) with a warning and a new
    /// one is started; one another program holds is opened once it is free.
    /// Failed writes are told through `problems`.
    LocalGamesService(std::filesystem::path dbFile, const std::string& playerName,
                      std::shared_ptr<SaveProblems> problems = nullptr);
    /// Waits for the last score to be written.
    ~LocalGamesService() override;
    LocalGamesService(const LocalGamesService&) = delete;
    LocalGamesService& operator=(const LocalGamesService&) = delete;

    void configure() override {}
    void initialise() override {}
    void activate() override {}
    void signIn(std::function<void(bool)> done) override;
    bool isSignedIn() const override { return signedIn_; }
    /// Queues the score for the writer thread; `done` runs in a later
    /// runFinishedCallbacks() with whether the row was stored. Inside a run
    /// the run's row keeps the highest score; before any run each score is a
    /// row of its own. While another program holds the file the score waits
    /// and is tried again.
    void reportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) override;
    void stageBegun(bool firstOfRun) override;
    void reportRun(int64_t score, const std::string& leaderboardId) override;
    /// The board is read on the writer thread, so it shows once the scores
    /// reported before it are in (flush() waits for that).
    void showLeaderboard() override;
    /// The player gave a name: it goes on this run's row (the last run's, until
    /// another begins) and on every later one, never on an earlier run's.
    void setPlayerName(const std::string& name) override;

    /// Runs the callbacks of the reports written since the last call; the loop calls it each frame.
    void runFinishedCallbacks();
    /// Waits until every score reported so far is written, then runs their callbacks.
    void flush();
    /// Called on the writer thread inside each score's transaction, before its
    /// commit: where the crash-safety test kills the process.
    void onInsideInsert(std::function<void()> hook) { insideInsert_ = std::move(hook); }

    struct Row {
        std::string player;
        int64_t score;
        std::string date;  ///< YYYY-MM-DD, local time
        int32_t stages;    ///< stages the run reached (0: not known, a score of an older version)
    };
    /// Best scores first (ties: earlier first), at most `limit`.
    std::vector<Row> top(const std::string& leaderboardId, int limit) const;

    std::optional<OverlayContent> overlay() const override;
    void closeOverlay() override { shown_ = false; }

    /// The player's name: `override` if given, else the OS user name, else
    /// "Pilot"; cleaned as cleanName does.
    static std::string defaultPlayerName(const std::string& override);
    /// At most NAME_CHARS characters, control characters (tabs, line ends,
    /// escapes) turned into spaces and spaces at either end dropped; a name
    /// left empty becomes "Pilot".
    static std::string cleanName(const std::string& name);

private:
    bool open();
    /// Sets the file aside and opens a new, empty one in its place.
    void replaceUnusable();
    bool isBusy() const;
    void closeDb();
    /// Tries the score until it is stored, fails for another reason than a
    /// busy file, or the game has quit and LAST_WAIT_MS passed (for all the
    /// scores still waiting together).
    std::string storeWhenFree(int64_t score, const std::string& board);
    /// Stores one score in a transaction of its own: a new row, or the run's
    /// row raised to it; "" or why it failed. A file found damaged only now
    /// is set aside and the score goes to a new one.
    std::string store(int64_t score, const std::string& board, int& code);
    /// One try; `code` is SQLite's result when it failed.
    std::string storeOnce(int64_t score, const std::string& board, int& code);
    /// This run's row on `board`, 0 when it has none.
    int64_t runRow(const std::string& board) const;
    /// The leaderboard of the latest score in the file ("" when none).
    std::string latestBoard() const;
    std::filesystem::path file_;
    std::string player_;  // read and written on the writer thread once it runs
    // Writer thread: the run being played (or, before any, the last score
    // reported), its stages and its row on each board.
    bool inRun_ = false;
    int32_t runStages_ = 0;
    std::vector<std::pair<std::string, int64_t>> runRows_;
    std::shared_ptr<SaveProblems> problems_;
    sqlite3* db_ = nullptr;  // serialized mode: the writer thread and the loop share it
    mutable std::mutex dbMutex_;  // held by the loop's reads and by the writer while it replaces db_
    bool signedIn_ = false;
    bool openLater_ = false;  // busy at start: opened by the writer thread
    // Steady-clock ticks after which a busy score is given up: set when the game quits.
    std::atomic<int64_t> givingUpAt_{INT64_MAX};
    std::atomic<bool> shown_{false};
    // The overlay is drawn every frame from a board the writer thread reads
    // after showing and after each write: a frame never touches the file, so
    // it never waits behind a commit's fsync or another program's lock.
    mutable std::mutex boardMutex_;
    std::optional<OverlayContent> board_;
    OverlayContent readBoard() const;
    /// On the writer thread: the board read again while it is shown.
    void rebuildBoard();
    std::string lastBoard_;  // the writer thread's: the board last reported to
    std::function<void()> insideInsert_;
    std::mutex finishedMutex_;
    std::vector<std::pair<std::function<void(bool)>, bool>> finished_;
    WriterThread writer_;  // last: it finishes its writes before the rest goes
};

}  // namespace platform
