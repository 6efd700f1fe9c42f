#include "platform/app/ReplayRun.hpp"

#include <algorithm>

#include "platform/core/World.hpp"

namespace platform {

namespace {

// Frames between two looks at the clock: a look costs about what a frame's
// own bookkeeping does, a stretch of them a few hundred microseconds at most.
constexpr uint64_t FRAMES_A_LOOK = 32;

}  // namespace

ReplayRun::ReplayRun(const Replay& replay, World& world)
    : replay_(replay), world_(world), input_(replay.events, "the replay") {}

void ReplayRun::frame() {
    ++played_;
    world_.input().beginFrame();
    input_.apply(played_, world_);
    world_.update(replay_.delta(played_));
    world_.endFrame();
}

uint64_t ReplayRun::run(uint64_t frames, Clock::time_point until) {
    frames = std::min(frames, replay_.frames() - std::min(played_, replay_.frames()));
    const bool timed = until != Clock::time_point::max();
    for (uint64_t i = 0; i < frames; ++i) {
        std::size_t scenes = world_.scenesLoaded().size();
        frame();
        if (world_.scenesLoaded().size() != scenes) return i + 1;
        if (timed && (i + 1) % FRAMES_A_LOOK == 0 && Clock::now() >= until) return i + 1;
    }
    return frames;
}

}  // namespace platform
