#pragma once
// The games service with an online board: the local board is kept as always
// (the LOCAL tab, and all there is offline); every finished run also goes into
// the outbox with its replay, and a thread of its own signs in, sends the
// outbox with retry and backoff, and fetches the ONLINE tab. The frame thread
// only reads what that thread last fetched: it never waits on the network.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/GamesService.hpp"
#include "platform/services/HttpClient.hpp"
#include "platform/services/LocalGamesService.hpp"
#include "platform/services/Outbox.hpp"
#include "platform/widgets/Overlay.hpp"

namespace platform {

class OnlineGamesService final : public GamesService, public OverlaySource {
public:
    /// The files of the data folder it keeps.
    static constexpr const char* PLAYER_FILE = "online-player.json";
    static constexpr const char* OUTBOX_FILE = "outbox.db";
    /// Longest wait between two tries of a run, in seconds.
    static constexpr int64_t MAX_BACKOFF = 600;

    /// `server` must pass serverUrlProblem. Runs left in the outbox by an
    /// earlier start are sent at once.
    OnlineGamesService(std::string server, std::filesystem::path data, const std::string& playerName,
                       std::shared_ptr<SaveProblems> problems = nullptr);
    /// Sends what is due while the server answers, then stops.
    ~OnlineGamesService() override;
    OnlineGamesService(const OnlineGamesService&) = delete;
    OnlineGamesService& operator=(const OnlineGamesService&) = delete;

    void configure() override {}
    void initialise() override {}
    void activate() override {}
    /// Creates the player on the first start, then signs in; `done` runs in
    /// a later runFinishedCallbacks() with whether the server said yes.
    void signIn(std::function<void(bool)> done) override;
    /// Scores are kept on the local board whether or not the server answers.
    bool isSignedIn() const override { return local_.isSignedIn(); }
    void reportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) override;
    void showLeaderboard() override;
    /// The local board keeps a run as one row; the server gets the run's replay.
    void stageBegun(bool firstOfRun) override { local_.stageBegun(firstOfRun); }
    void reportRun(int64_t score, const std::string& leaderboardId) override { local_.reportRun(score, leaderboardId); }
    /// The name goes on the local run's row and to the server as the player's.
    void setPlayerName(const std::string& name) override;

    /// A finished run: into the outbox (any thread; it writes to disk), then sent.
    void submitRun(const std::string& replay, int64_t score);
    /// Fetches a verified run's replay into `folder` as online-<id>.rsreplay;
    /// `done(file or "", why)` runs in a later runFinishedCallbacks().
    void download(int64_t runId, std::filesystem::path folder,
                  std::function<void(const std::filesystem::path&, const std::string&)> done);
    /// Where a downloaded run is shown to the player (a notice).
    void onTell(std::function<void(const std::string&)> tell) { tell_ = std::move(tell); }
    /// The replays folder the ONLINE tab downloads into.
    void setReplayFolder(std::filesystem::path folder) { replayFolder_ = std::move(folder); }

    void runFinishedCallbacks();
    /// Waits until nothing asked so far is left to do now (runs due later wait on), then runs the callbacks.
    void settle();

    std::optional<OverlayContent> overlay() const override;
    void closeOverlay() override;
    bool overlayKey(OverlayKey key) override;

    LocalGamesService& local() { return local_; }

    struct Entry {
        int rank = 0;
        int64_t playerId = 0;
        std::string name;
        int64_t score = 0;
        int64_t runId = 0;
        std::string date;
    };
    struct RunState {
        int64_t runId = 0;
        std::string status, reason;
        int64_t score = 0;
    };
    /// What the ONLINE tab shows, as last fetched.
    struct Board {
        bool fetched = false;
        std::string problem;  ///< why the last fetch failed, or ""
        std::vector<Entry> top;
        std::optional<int> rank;
        std::vector<Entry> around;
        std::vector<RunState> runs;
        std::vector<Outbox::Entry> waiting;
    };
    Board board() const;
    int64_t playerId() const;

private:
    void loop();
    /// Each returns false when the server could not be reached.
    bool ensurePlayer();
    bool sendOne(const Outbox::Entry& e);
    void fetchBoard();
    void rename(const std::string& name);
    void savePlayer();
    void loadPlayer();
    void finished(std::function<void()> callback);
    std::string url(const std::string& path) const { return server_ + path; }
    /// Every request goes through here: quitting ends the one under way.
    HttpResponse send(HttpRequest request);

    const std::string server_;
    const std::filesystem::path data_;
    std::filesystem::path replayFolder_;
    LocalGamesService local_;
    Outbox outbox_;
    std::function<void(const std::string&)> tell_;

    // Asked by the loop, done by the thread; all under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    bool stopping_ = false, busy_ = false;
    std::atomic<bool> quitting_{false};  // read by a request under way
    std::optional<int64_t> nextDue_;     // when the next run waits for, as last read
    std::vector<std::function<void(bool)>> signIns_;
    bool boardAsked_ = false, outboxPoked_ = true;
    std::optional<std::string> renameTo_;
    struct Download {
        int64_t runId;
        std::filesystem::path folder;
        std::function<void(const std::filesystem::path&, const std::string&)> done;
    };
    std::vector<Download> downloads_;
    Board board_;
    // The thread's own.
    std::string playerName_;
    int64_t playerId_ = 0;
    std::string token_;
    bool finalPass_ = false;

    std::mutex finishedMutex_;
    std::vector<std::function<void()>> finished_;

    // The panel (frame thread only).
    bool shown_ = false;
    bool onlineTab_ = true;
    int selected_ = 0;
    std::thread thread_;  // last: started once the rest is built
};

}  // namespace platform
