/*
 * Queues calls on game time and runs them when due. The pending entries lie in a vector kept as a
 * heap with the earliest due on top, and equal times fall back on the order of adding. Callers
 * advance it through runDue, while pending and nextDue scan the heap without changing it.
 */
#include "platform/core/Scheduler.hpp"

#include <algorithm>

#include "platform/core/SceneObject.hpp"

namespace platform {

void Scheduler::add(ObjectRef owner, InlineCall call, double now, double delay, uint64_t frame, Label label) {
    heap_.push_back(Entry{now + (delay > 0 ? delay : 0.0), nextSeq_++, frame, owner, label, call});
    std::push_heap(heap_.begin(), heap_.end(), Later{});
    ++changes_;
}

Scheduler::Entry Scheduler::popTop() {
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    Entry e = heap_.back();
    heap_.pop_back();
    return e;
}

void Scheduler::runDue(double now, uint64_t frame) {
    madeThisFrame_.clear();
    while (!heap_.empty() && heap_.front().due <= now) {
        // Taken out before it runs, since the call may add entries and so move the heap's storage.
        Entry e = popTop();
        ++changes_;
        if (e.frameMade == frame) {
            madeThisFrame_.push_back(e);
            continue;
        }
        SceneObject* o = e.owner.get();
        if (!o || o->removed()) continue;
        e.call();
    }
    // Back in after the loop: pushed back inside it, a due entry of this frame would be popped
    // again without end.
    for (auto& e : madeThisFrame_) {
        heap_.push_back(e);
        std::push_heap(heap_.begin(), heap_.end(), Later{});
    }
}

void Scheduler::clear() {
    heap_.clear();
    ++changes_;
}

double Scheduler::nextDue(std::string_view component, std::string_view call) const {
    double due = -1.0;
    for (const Entry& e : heap_) {
        const SceneObject* o = e.owner.get();
        if (!o || o->removed() || e.label.component != component || e.label.call != call) continue;
        if (due < 0.0 || e.due < due) due = e.due;
    }
    return due;
}

std::vector<Scheduler::Pending> Scheduler::pending() const {
    std::vector<const Entry*> live;
    for (const Entry& e : heap_) {
        const SceneObject* o = e.owner.get();
        if (o && !o->removed()) live.push_back(&e);
    }
    // Later puts the latest first, so its arguments are swapped here.
    std::sort(live.begin(), live.end(), [](const Entry* a, const Entry* b) { return Later{}(*b, *a); });
    std::vector<Pending> out;
    out.reserve(live.size());
    for (const Entry* e : live) out.push_back({e->owner, e->label, e->due});
    return out;
}

}  // namespace platform
