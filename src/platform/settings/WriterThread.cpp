/*
 * Runs queued jobs one after another on a thread that the first post() starts. The queue and flags
 * are shared under one mutex: wake_ tells the loop of work or stopping, idle_ tells flush() that
 * nothing is queued or running. The destructor sets stopping_, and the loop still empties the
 * queue before it returns.
 */
#include "platform/settings/WriterThread.hpp"

#include <algorithm>

namespace platform {

WriterThread::~WriterThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void WriterThread::post(std::function<void()> job, int slot) {
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
        auto waiting =
            slot < 0 ? queue_.end()
                     : std::find_if(queue_.begin(), queue_.end(), [slot](const Job& j) { return j.slot == slot; });
        // The replacement takes over the waiting job's place in the queue.
        if (waiting != queue_.end())
            waiting->run = std::move(job);
        else
            queue_.push_back({slot, std::move(job)});
    }
    wake_.notify_all();
}

void WriterThread::flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void WriterThread::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left to write
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // Unlocked while the job runs, so post() need not wait for it; busy_ keeps flush()
        // waiting.
        lock.unlock();
        job.run();
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace platform
