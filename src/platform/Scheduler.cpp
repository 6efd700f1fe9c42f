/*
 * Keeps delayed calls in a queue ordered by due time, then by order of adding, and runs them when
 * game time reaches them.
 */
#include "platform/Scheduler.hpp"

#include "platform/SceneObject.hpp"

namespace platform {

void Scheduler::add(ObjectRef owner, InlineCall call, double now, double delay, uint64_t frame) {
    // A negative delay counts as zero.
    queue_.push(Entry{now + (delay > 0 ? delay : 0.0), nextSeq_++, frame, owner, call});
}

void Scheduler::runDue(double now, uint64_t frame) {
    madeThisFrame_.clear();
    while (!queue_.empty() && queue_.top().due <= now) {
        Entry e = queue_.top();
        queue_.pop();
        // Set aside until the loop ends; pushed back at once, it would come up again forever.
        if (e.frameMade == frame) {
            madeThisFrame_.push_back(e);
            continue;
        }
        SceneObject* o = e.owner.get();
        if (o && !o->removed()) e.call();
    }
    for (auto& e : madeThisFrame_) queue_.push(e);
}

void Scheduler::clear() { queue_ = {}; }

}  // namespace platform
