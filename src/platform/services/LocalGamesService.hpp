#pragma once
// The shipped games-service client: the player's scores go to the local
// leaderboard file (LeaderboardStore) on a writer thread, their callbacks run
// on the main loop, and the board shows as an overlay (LeaderboardPanel).
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/GamesService.hpp"
#include "platform/services/LeaderboardStore.hpp"
#include "platform/settings/SaveProblems.hpp"
#include "platform/settings/WriterThread.hpp"
#include "platform/widgets/Overlay.hpp"

namespace platform {

class LocalGamesService final : public GamesService, public OverlaySource {
public:
    using Row = LeaderboardStore::Row;

    /// Opens the board in `dbFile` (see LeaderboardStore). Failed writes are
    /// told through `problems`.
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
    void onInsideInsert(std::function<void()> hook) { store_.onInsideInsert(std::move(hook)); }

    /// Best scores first (ties: earlier first), at most `limit`.
    std::vector<Row> top(const std::string& leaderboardId, int limit) const { return store_.top(leaderboardId, limit); }

    std::optional<OverlayContent> overlay() const override;
    void closeOverlay() override { shown_ = false; }

private:
    /// On the writer thread: the board read again while it is shown.
    void rebuildBoard();

    LeaderboardStore store_;  // written only on the writer thread
    bool signedIn_ = false;
    std::atomic<bool> shown_{false};
    // The overlay is drawn every frame from a board the writer thread reads
    // after showing and after each write: a frame never touches the file, so
    // it never waits behind a commit's fsync or another program's lock.
    mutable std::mutex boardMutex_;
    std::optional<OverlayContent> board_;
    std::string lastBoard_;  // the writer thread's: the board last reported to
    std::mutex finishedMutex_;
    std::vector<std::pair<std::function<void(bool)>, bool>> finished_;
    WriterThread writer_;  // last: it finishes its writes before the rest goes
};

}  // namespace platform
