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
    virtual void reportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool success)> done) = 0;
    virtual void showLeaderboard() = 0;
};

}  // namespace platform
