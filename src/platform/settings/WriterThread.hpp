#pragma once
// Disk writes off the frame thread: jobs run one at a time, in order, on a
// thread of their own, so an fsync never stalls a frame.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

class WriterThread {
public:
    WriterThread() = default;
    /// Runs every job still queued, then ends the thread: quitting waits for the last write.
    ~WriterThread();
    WriterThread(const WriterThread&) = delete;
    WriterThread& operator=(const WriterThread&) = delete;

    /// Queues `job` after the jobs before it. A job posted under a `slot` >= 0
    /// replaces one of the same slot that has not started yet: a file rewritten
    /// many times a second is written only as often as the disk allows.
    void post(std::function<void()> job, int slot = -1);
    /// Returns once every job posted so far has run.
    void flush();

private:
    struct Job {
        int slot;
        std::function<void()> run;
    };
    void loop();
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    bool busy_ = false, stopping_ = false;
    std::thread thread_;  // started by the first post
};

}  // namespace platform
