#include "platform/app/FramePacer.hpp"

#include <sys/prctl.h>
#include <time.h>

#include <algorithm>
#include <cerrno>

namespace platform {

FramePacer::FramePacer() : last_(Clock::now()) {
    // The kernel may let a sleep run 50 µs long to batch wake-ups; a frame is
    // 1250 µs, so ask for wake-ups on time.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}

double FramePacer::wait(int targetFps) {
    auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / std::max(1, targetFps)));
    // Measured from the end of the last wait, so a late frame is not made up
    // by rushing the next ones.
    auto due = last_ + period;
    if (due - Clock::now() > MARGIN) {
        // steady_clock is CLOCK_MONOTONIC: an absolute deadline on the same clock.
        auto wake = std::chrono::duration_cast<std::chrono::nanoseconds>((due - MARGIN).time_since_epoch()).count();
        timespec at{static_cast<time_t>(wake / 1000000000), static_cast<long>(wake % 1000000000)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {}
    }
    while (Clock::now() < due) {}
    auto now = Clock::now();
    double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return seconds;
}

}  // namespace platform
