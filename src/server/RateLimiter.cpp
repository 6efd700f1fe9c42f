#include "server/RateLimiter.hpp"

#include <algorithm>
#include <cmath>

namespace server {

int RateLimiter::take(const std::string& key, Clock::time_point now) {
    const double burst = std::max(1.0, perMinute_);
    const double perSecond = perMinute_ / 60.0;
    std::lock_guard lock(mutex_);
    // Full buckets are forgotten once a minute, so many addresses cost no memory for long.
    if (now - lastSweep_ > std::chrono::minutes(1)) {
        std::erase_if(buckets_, [&](const auto& kv) {
            return kv.second.tokens + std::chrono::duration<double>(now - kv.second.at).count() * perSecond >= burst;
        });
        lastSweep_ = now;
    }
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst, now});
    Bucket& b = it->second;
    if (!fresh) {
        b.tokens = std::min(burst, b.tokens + std::chrono::duration<double>(now - b.at).count() * perSecond);
        b.at = now;
    }
    if (b.tokens >= 1.0) {
        b.tokens -= 1.0;
        return 0;
    }
    return std::max(1, static_cast<int>(std::ceil((1.0 - b.tokens) / perSecond)));
}

}  // namespace server
