// The process is killed outright in the middle of writing the player's data,
// many times over; what is left on disk must always be usable and never older
// than what was there before the kill.
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/services/LocalGamesService.hpp"
#include "platform/services/Prefs.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::tempDir;

namespace {

constexpr int KILLS = 120;

// Runs `work` in a child that never stops on its own, then SIGKILLs it after a
// random pause of up to 12 ms (most writes with fsync take a few ms).
template <class Work>
void killDuring(std::mt19937& rng, Work work) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        work();
        ::_exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 12000)(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

}  // namespace

TEST(CrashSafety, KilledWhileWritingTheBestScore) {
    auto dir = tempDir("kill-prefs");
    auto file = dir / "prefs.txt";
    Prefs(file).set("TopScore", 1);
    std::mt19937 rng(7);
    int32_t before = 1;
    int survivedMidWrite = 0;
    for (int i = 0; i < KILLS; ++i) {
        killDuring(rng, [&] {
            Prefs prefs(file);
            for (int32_t v = prefs.get("TopScore") + 1;; ++v) {
                prefs.set("TopScore", v);
                prefs.set("Mus_Status", v % 2);
            }
        });
        if (std::filesystem::exists(dir / "prefs.txt.tmp")) ++survivedMidWrite;
        Prefs after(file);
        ASSERT_FALSE(std::filesystem::exists(dir / "prefs.txt.unreadable")) << "kill " << i;
        int32_t best = after.get("TopScore");
        ASSERT_GE(best, before) << "kill " << i << " lost the best score";
        before = best;
    }
    // The kills must really have landed inside writes for the test to mean anything.
    EXPECT_GT(survivedMidWrite, 0);
    EXPECT_GT(before, 1);
}

TEST(CrashSafety, KilledWhileReportingScores) {
    auto dir = tempDir("kill-board");
    auto file = dir / "board.db";
    LocalGamesService(file, "ann").reportScore(1, "main", [](bool) {});
    std::mt19937 rng(11);
    size_t rowsBefore = 1;
    int64_t bestBefore = 1;
    for (int i = 0; i < KILLS / 2; ++i) {
        killDuring(rng, [&] {
            LocalGamesService games(file, "ann");
            for (int64_t s = bestBefore + 1;; ++s) games.reportScore(s, "main", [](bool) {});
        });
        LocalGamesService after(file, "ann");
        ASSERT_FALSE(std::filesystem::exists(dir / "board.db.unreadable")) << "kill " << i;
        auto rows = after.top("main", 1000000);
        ASSERT_GE(rows.size(), rowsBefore) << "kill " << i << " lost rows";
        ASSERT_GE(rows.front().score, bestBefore) << "kill " << i;
        rowsBefore = rows.size();
        bestBefore = rows.front().score;
    }
    EXPECT_GT(bestBefore, 1);
}
