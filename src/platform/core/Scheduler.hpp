#pragma once
#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

#include "platform/core/ObjectRef.hpp"

namespace platform {

/// One-shot calls on game time, owned by a scene object.
class Scheduler {
public:
    /// Queues `call` to run once `delay` seconds after `now`, never in `frame`.
    void add(ObjectRef owner, std::function<void()> call, double now, double delay, uint64_t frame);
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
        std::function<void()> call;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };
    std::priority_queue<Entry, std::vector<Entry>, Later> queue_;
    uint64_t nextSeq_ = 0;
};

}  // namespace platform
