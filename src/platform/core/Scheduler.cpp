#include "platform/core/Scheduler.hpp"

#include "platform/core/SceneObject.hpp"

namespace platform {

void Scheduler::add(ObjectRef owner, std::function<void()> call, double now, double delay, uint64_t frame) {
    queue_.push(Entry{now + (delay > 0 ? delay : 0.0), nextSeq_++, frame, owner, std::move(call)});
}

void Scheduler::runDue(double now, uint64_t frame) {
    std::vector<Entry> madeThisFrame;
    while (!queue_.empty() && queue_.top().due <= now) {
        Entry e = std::move(const_cast<Entry&>(queue_.top()));
        queue_.pop();
        if (e.frameMade == frame) {
            madeThisFrame.push_back(std::move(e));
            continue;
        }
        SceneObject* o = e.owner.get();
        if (o && !o->removed()) e.call();
    }
    for (auto& e : madeThisFrame) queue_.push(std::move(e));
}

void Scheduler::clear() { queue_ = {}; }

}  // namespace platform
