#pragma once
// The HTTP API: players, runs and boards over PostgreSQL. It keeps nothing
// between requests but its connections and rate buckets, so any number can
// run behind one load balancer.
#include <cstddef>
#include <cstdint>
#include <string>

namespace server {

struct ApiOptions {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string conninfo;
    /// The admin's secret, read from its file.
    std::string adminToken;
    std::string version;
    int threads = 8;
    /// Requests a minute from one address, and runs and renames a minute from one player.
    double addressPerMinute = 600, playerPerMinute = 30;
    /// Behind nginx: the client's address is its X-Real-IP.
    bool behindProxy = false;
};

/// Largest request body: room for a replay of the longest run taken.
inline constexpr std::size_t MAX_BODY_BYTES = 16u << 20;
/// Longest run taken, in frames: an hour at the stages' 800 frames a second.
inline constexpr uint64_t MAX_RUN_FRAMES = 2'880'000;
/// Longest name as sent (it is then cleaned to the board's length).
inline constexpr std::size_t MAX_NAME_BYTES = 256;
inline constexpr std::size_t MAX_IDEMPOTENCY_KEY = 128;

/// Serves until SIGINT or SIGTERM; 0 then, 1 when it could not start.
int serveApi(const ApiOptions& options);

}  // namespace server
