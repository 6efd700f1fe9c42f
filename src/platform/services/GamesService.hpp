#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

/// Games-service client: sign-in, score reports and the leaderboard screen.
class GamesService {
public:
    virtual ~GamesService() = default;
    /// Builds the client's configuration with default settings.
    virtual void configure() = 0;
    virtual void initialise() = 0;
    virtual void activate() = 0;
    /// Signs the local user in; `done(success)` runs on the main loop.
    virtual void signIn(std::function<void(bool success)> done) = 0;
    virtual bool isSignedIn() const = 0;
    /// Reports a score to the leaderboard `leaderboardId`; `done(success)` runs on the main loop.
    virtual void reportScore(int64_t score, const std::string& leaderboardId,
                             std::function<void(bool success)> done) = 0;
    virtual void showLeaderboard() = 0;

    // The desktop board keeps a run as one row; these calls tell it what a run is.
    /// A stage of a run begins; `firstOfRun` starts a new run, whose scores go to a row of its own.
    virtual void stageBegun(bool firstOfRun) = 0;
    /// The run's score now (its final one when it ends): its row keeps the highest; a run
    /// that never scores has no row.
    virtual void reportRun(int64_t score, const std::string& leaderboardId) = 0;
    /// The player named the run: this run's rows, and every later one, carry `name`.
    virtual void setPlayerName(const std::string& name) = 0;
};

}  // namespace platform
