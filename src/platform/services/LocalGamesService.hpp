#pragma once
// The shipped games-service client: a local profile (the player's name) and a
// leaderboard kept in SQLite in the data folder, shown as an overlay.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/GamesService.hpp"
#include "platform/widgets/Overlay.hpp"

struct sqlite3;

namespace platform {

class LocalGamesService final : public GamesService, public OverlaySource {
public:
    static constexpr int SCHEMA_VERSION = 1;
    static constexpr int SHOWN_ROWS = 10;
    /// Longest player name kept, in characters.
    static constexpr std::size_t NAME_CHARS = 24;
    /// Of which the leaderboard shows this many.
    static constexpr std::size_t SHOWN_NAME_CHARS = 16;

    /// Opens (or creates) `dbFile`. A file that is not a leaderboard of this
    /// version is moved aside with a warning and a new one is started.
    LocalGamesService(std::filesystem::path dbFile, std::string playerName);
    ~LocalGamesService() override;
    LocalGamesService(const LocalGamesService&) = delete;
    LocalGamesService& operator=(const LocalGamesService&) = delete;

    void configure() override {}
    void initialise() override {}
    void activate() override {}
    void signIn(std::function<void(bool)> done) override;
    bool isSignedIn() const override { return signedIn_; }
    void reportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) override;
    void showLeaderboard() override { shown_ = true; }

    struct Row {
        std::string player;
        int64_t score;
        std::string date;  ///< YYYY-MM-DD, local time
    };
    /// Best scores first (ties: earlier first), at most `limit`.
    std::vector<Row> top(const std::string& leaderboardId, int limit) const;

    std::optional<OverlayContent> overlay() const override;
    void closeOverlay() override { shown_ = false; }

    /// The player's name: `override` if given, else the OS user name, else "Pilot".
    static std::string defaultPlayerName(const std::string& override);

private:
    bool open();
    /// The leaderboard of the latest score in the file ("" when none).
    std::string latestBoard() const;
    std::filesystem::path file_;
    std::string player_;
    sqlite3* db_ = nullptr;
    bool signedIn_ = false;
    bool shown_ = false;
    std::string lastBoard_;
};

}  // namespace platform
