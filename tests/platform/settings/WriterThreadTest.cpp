#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <vector>

#include "platform/settings/WriterThread.hpp"

using platform::WriterThread;

// While a write is under way, newer texts of the same file replace each other
// and only the last is written; other jobs keep their order.
TEST(WriterThread, CoalescesWaitingJobsOfASlotAndKeepsOrder) {
    std::vector<std::string> ran;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    {
        WriterThread w;
        w.post([&] {
            released.wait();
            ran.push_back("slow");
        });
        for (int i = 1; i <= 100; ++i) w.post([&ran, i] { ran.push_back("prefs " + std::to_string(i)); }, 0);
        w.post([&] { ran.push_back("score"); });
        w.post([&] { ran.push_back("prefs again"); }, 0);
        release.set_value();
        // Destroyed with jobs waiting: they all still run (quitting waits for the last write).
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"slow", "prefs again", "score"}));
}

TEST(WriterThread, FlushWaitsForEveryJobPostedBefore) {
    WriterThread w;
    std::atomic<int> done{0};
    for (int i = 0; i < 50; ++i) w.post([&] { ++done; });
    w.flush();
    EXPECT_EQ(done, 50);
}
