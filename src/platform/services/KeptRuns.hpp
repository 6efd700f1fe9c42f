#pragma once
// The runs kept as replays, as the REPLAYS screen lists them. The writer
// thread that saves a run refreshes the list; the frame thread reads it.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

struct KeptRun {
    std::string file;
    int64_t startedAt = 0;  ///< Unix seconds
    std::string player;
    int32_t score = 0;
    int32_t stages = 0;
    double seconds = 0.0;  ///< game time of the run
    bool complete = true;  ///< false: cut short by a crash or a kill
};

class KeptRuns {
public:
    /// Newest first. Any thread.
    std::vector<KeptRun> get() const {
        std::lock_guard lock(mutex_);
        return runs_;
    }
    void set(std::vector<KeptRun> runs) {
        std::lock_guard lock(mutex_);
        runs_ = std::move(runs);
    }

private:
    mutable std::mutex mutex_;
    std::vector<KeptRun> runs_;
};

}  // namespace platform
