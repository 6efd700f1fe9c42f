#include "platform/services/LocalGamesService.hpp"

#include "platform/services/LeaderboardPanel.hpp"

namespace platform {

LocalGamesService::LocalGamesService(std::filesystem::path dbFile, const std::string& playerName,
                                     std::shared_ptr<SaveProblems> problems)
    : store_(std::move(dbFile), playerName, std::move(problems)) {}

LocalGamesService::~LocalGamesService() {
    store_.giveUpSoon();
    writer_.flush();
}

void LocalGamesService::signIn(std::function<void(bool)> done) {
    signedIn_ = store_.usable();
    done(signedIn_);
}

void LocalGamesService::setPlayerName(const std::string& name) {
    // On the writer thread, after the scores already on their way: the name
    // a game over asks for is the name of the run just ended.
    writer_.post([this, name] {
        store_.rename(name);
        rebuildBoard();
    });
}

void LocalGamesService::reportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) {
    // Mutable: the callback moves on to the loop's list rather than being copied there.
    writer_.post([this, score, leaderboardId, done = std::move(done)]() mutable {
        lastBoard_ = leaderboardId;
        bool kept = store_.keep(score, leaderboardId);
        rebuildBoard();
        std::lock_guard lock(finishedMutex_);
        finished_.emplace_back(std::move(done), kept);
    });
}

void LocalGamesService::stageBegun(bool firstOfRun) {
    writer_.post([this, firstOfRun] { store_.stageBegun(firstOfRun); });
}

void LocalGamesService::reportRun(int64_t score, const std::string& leaderboardId) {
    writer_.post([this, score, leaderboardId] {
        lastBoard_ = leaderboardId;
        store_.keep(score, leaderboardId);
        rebuildBoard();
    });
}

void LocalGamesService::runFinishedCallbacks() {
    std::vector<std::pair<std::function<void(bool)>, bool>> ready;
    {
        std::lock_guard lock(finishedMutex_);
        ready.swap(finished_);
    }
    for (auto& [done, ok] : ready)
        if (done) done(ok);
}

void LocalGamesService::flush() {
    writer_.flush();
    runFinishedCallbacks();
}

void LocalGamesService::showLeaderboard() {
    shown_ = true;
    writer_.post([this] { rebuildBoard(); });
}

void LocalGamesService::rebuildBoard() {
    if (!shown_) return;
    // Opened before any report this run: the board last played.
    const std::string board = lastBoard_.empty() ? store_.latestBoard() : lastBoard_;
    OverlayContent content = LeaderboardPanel::of(store_.top(board, LeaderboardPanel::SHOWN_ROWS), store_.player());
    std::lock_guard lock(boardMutex_);
    board_ = std::move(content);
}

std::optional<OverlayContent> LocalGamesService::overlay() const {
    if (!shown_) return std::nullopt;
    std::lock_guard lock(boardMutex_);
    if (board_) return board_;
    return LeaderboardPanel::reading();
}

}  // namespace platform
