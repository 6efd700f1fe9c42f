#pragma once
// Keeps the loop to a frame-rate target: sleeps on an absolute deadline a
// short margin before the next frame is due, then waits out the margin on the
// clock, so pacing 800 frames per second costs a small share of a core.
#include <chrono>
#include <cstdint>

namespace platform {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    /// How long before the due time the sleep ends; the rest is spun.
    static constexpr std::chrono::microseconds MARGIN{120};

    FramePacer();
    /// Waits for the next frame at `targetFps` (at least 1) and returns the
    /// real seconds since the previous one.
    double wait(int targetFps);

private:
    Clock::time_point last_;
};

}  // namespace platform
