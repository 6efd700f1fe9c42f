#pragma once
// Keeps the loop to a frame-rate target: sleeps to within a millisecond of
// the next frame, then waits on the steady clock, since a sleep alone wakes
// too late to pace 800 frames per second.
#include <chrono>

namespace platform {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    FramePacer() : last_(Clock::now()) {}
    /// Waits for the next frame at `targetFps` (at least 1) and returns the
    /// real seconds since the previous one.
    double wait(int targetFps);

private:
    Clock::time_point last_;
};

}  // namespace platform
