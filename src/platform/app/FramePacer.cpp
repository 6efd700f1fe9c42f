#include "platform/app/FramePacer.hpp"

#include <algorithm>
#include <thread>

namespace platform {

double FramePacer::wait(int targetFps) {
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / std::max(1, targetFps)));
    // Measured from the end of the last wait, so a late frame is not made up
    // by rushing the next ones.
    auto due = last_ + period;
    constexpr auto SPIN = std::chrono::milliseconds(1);
    if (due - Clock::now() > SPIN) std::this_thread::sleep_until(due - SPIN);
    while (Clock::now() < due) {
    }
    auto now = Clock::now();
    double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return seconds;
}

}  // namespace platform
