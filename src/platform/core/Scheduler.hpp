#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/InlineCall.hpp"
#include "platform/core/ObjectRef.hpp"

namespace platform {

/// One-shot calls on game time, owned by a scene object.
class Scheduler {
public:
    /// What a call is, for the dump: the component type and the operation.
    struct Label {
        const char* component = "";
        const char* call = "";
    };
    struct Pending {
        ObjectRef owner;
        Label label;
        double due;  ///< game time
    };

    /// Queues `call` to run once `delay` seconds after `now`, never in `frame`.
    void add(ObjectRef owner, InlineCall call, double now, double delay, uint64_t frame, Label label);
    /// Runs every call that is due at `now` and was not made in `frame`, in due
    /// order; skips calls whose owner is gone or removed.
    void runDue(double now, uint64_t frame);
    /// Drops every call (scene objects are gone).
    void clear();
    std::size_t size() const { return heap_.size(); }
    /// The calls still to run whose owner exists, in due order.
    std::vector<Pending> pending() const;
    /// When the earliest pending `component`.`call` whose owner exists is due
    /// (game time), or a negative value when none is; allocates nothing.
    double nextDue(std::string_view component, std::string_view call) const;
    /// Moves whenever a call is queued, run or dropped: pending() can only
    /// differ where it moved or an owner went.
    uint64_t changes() const { return changes_; }

private:
    struct Entry {
        double due;
        uint64_t seq;
        uint64_t frameMade;
        ObjectRef owner;
        Label label;
        InlineCall call;
    };
    // A heap by std::push_heap: the earliest due (then the earliest made) on top.
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }
    };
    Entry popTop();
    std::vector<Entry> heap_;
    std::vector<Entry> madeThisFrame_;  // kept, so running schedules allocates nothing
    uint64_t nextSeq_ = 0;
    uint64_t changes_ = 0;
};

}  // namespace platform
