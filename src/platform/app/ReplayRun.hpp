#pragma once
// A replay's frames run on a world as they were played: each frame's events,
// then its delta. Watching and seeking run it a stretch at a time; a stretch
// stops at its end, when a scene comes in, or when its time is up.
#include <chrono>
#include <cstdint>

#include "platform/input/Replay.hpp"
#include "platform/input/ScriptedInput.hpp"

namespace platform {

class World;

class ReplayRun {
public:
    using Clock = std::chrono::steady_clock;
    /// `replay` outlives the run; `world` has its start scene loaded.
    ReplayRun(const Replay& replay, World& world);

    /// Runs up to `frames` more frames; stops early after a frame that brought
    /// a scene in, or once `until` has passed (the clock is read every few
    /// frames). The frames run.
    uint64_t run(uint64_t frames, Clock::time_point until = Clock::time_point::max());
    /// Frames run since the start.
    uint64_t played() const { return played_; }
    bool ended() const { return played_ >= replay_.frames(); }

private:
    void frame();
    const Replay& replay_;
    World& world_;
    ScriptedInput input_;
    uint64_t played_ = 0;
};

}  // namespace platform
