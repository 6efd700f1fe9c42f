#pragma once
// Requests a minute per key (an address, a player), as a token bucket that
// refills evenly. Each api process keeps its own; nginx in front limits
// addresses across all of them.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    explicit RateLimiter(double perMinute) : perMinute_(perMinute) {}

    /// 0 when `key` may go on now; else the whole seconds until it may (Retry-After).
    int take(const std::string& key, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens;
        Clock::time_point at;
    };
    double perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    Clock::time_point lastSweep_{};
};

}  // namespace server
