#pragma once
// The verify queue's worker: claims a pending run, re-runs its replay with the
// game's own engine in a child process held to a CPU limit, and records the
// verdict and the run's board entries in one transaction.
#include <cstdint>
#include <map>
#include <string>

#include "platform/app/AppOptions.hpp"

namespace platform {
class Assets;
struct AppConfig;
}  // namespace platform

namespace server {

struct VerifyLimits {
    uint64_t maxFrames;
    /// CPU seconds one re-run may take; it is killed past that.
    int cpuSeconds = 120;
};

struct Verdict {
    bool accepted = false;
    /// What the player is told: what was verified, or why not.
    std::string reason;
    int32_t score = 0, stages = 0;
    std::map<std::string, int32_t> stageScores;
};

/// Judges one submitted replay. The re-run happens in a forked child, so a
/// replay that loops or crashes costs one verdict, never the verifier.
Verdict judge(const std::string& bytes, const platform::GameHooks& game, const platform::Assets& assets,
              const platform::AppConfig& config, const VerifyLimits& limits);

struct VerifierOptions {
    std::string conninfo;
    VerifyLimits limits;
    /// Stop once the queue is empty instead of waiting for more.
    bool untilEmpty = false;
};

/// Works the queue until SIGTERM/SIGINT (or an empty queue with untilEmpty); exit status.
int runVerifier(const VerifierOptions& options, const platform::GameHooks& game, const platform::Assets& assets,
                const platform::AppConfig& config);

}  // namespace server
