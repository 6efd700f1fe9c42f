#pragma once
#include <cstdint>
#include <queue>
#include <vector>

#include "platform/InlineCall.hpp"
#include "platform/ObjectRef.hpp"

namespace platform {

/// One-shot calls on game time, owned by a scene object.
class Scheduler {
public:
    /// Queues `call` to run once `delay` seconds after `now`, never in `frame`.
    void add(ObjectRef owner, InlineCall call, double now, double delay, uint64_t frame);
    /// Runs every call that is due at `now` and was not made in `frame`, in due
    /// order; skips calls whose owner is gone or removed.
    void runDue(double now, uint64_t frame);
    /// Drops every call (scene objects are gone).
    void clear();
    std::size_t size() const { return queue_.size(); }

private:
    struct Entry {
        double due;
        uint64_t seq;
        uint64_t frameMade;
        ObjectRef owner;
        InlineCall call;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };
    std::priority_queue<Entry, std::vector<Entry>, Later> queue_;
    std::vector<Entry> madeThisFrame_;  // kept, so running schedules allocates nothing
    uint64_t nextSeq_ = 0;
};

}  // namespace platform
