// The process is killed outright in the middle of writing the player's data,
// many times over; what is left on disk must always be usable and never older
// than what was there before the kill.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/services/LocalGamesService.hpp"
#include "platform/settings/Prefs.hpp"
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

bool leftTempFile(const std::filesystem::path& dir) {
    for (auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().rfind("prefs.txt.tmp.", 0) == 0) return true;
    return false;
}

}  // namespace

TEST(CrashSafety, KilledWhileWritingTheBestScore) {
    auto dir = tempDir("kill-prefs");
    auto file = dir / "prefs.txt";
    { Prefs(file).set("TopScore", 1); }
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
        if (leftTempFile(dir)) ++survivedMidWrite;
        Prefs after(file);
        ASSERT_FALSE(std::filesystem::exists(dir / "prefs.txt.unreadable")) << "kill " << i;
        int32_t best = after.get("TopScore");
        ASSERT_GE(best, before) << "kill " << i << " lost the best score";
        before = best;
    }
    // The kills must really have landed inside writes for the test to mean anything.
    std::printf("%d of %d kills left a temp file: they landed inside a write\n", survivedMidWrite, KILLS);
    EXPECT_GT(survivedMidWrite, 0);
    EXPECT_GT(before, 1);
}

// Every kill lands inside an insert's transaction: the child signals from
// within it (after the row is written, before the commit) and waits there.
TEST(CrashSafety, KilledInsideTheScoreTransaction) {
    auto dir = tempDir("kill-board");
    auto file = dir / "board.db";
    {
        LocalGamesService(file, "ann").reportScore(1, "main", [](bool) {});
    }
    std::mt19937 rng(11);
    size_t rows = 1;
    int killedInside = 0;
    for (int i = 0; i < KILLS; ++i) {
        // The child commits `committed` scores, then is killed inside the next one.
        int committed = std::uniform_int_distribution<int>(0, 3)(rng);
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(pipeFds[0]);
            LocalGamesService games(file, "ann");
            games.onInsideInsert([&, n = 0]() mutable {
                if (n++ < committed) return;
                char inside = 'x';
                (void)!::write(pipeFds[1], &inside, 1);
                ::pause();
            });
            for (int64_t s = 0; s <= committed; ++s) games.reportScore(1000 + s, "main", [](bool) {});
            games.flush();
            ::_exit(0);
        }
        ::close(pipeFds[1]);
        char got = 0;
        bool inside = ::read(pipeFds[0], &got, 1) == 1;
        ::close(pipeFds[0]);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(inside) << "kill " << i << ": the child never reached the transaction";
        ++killedInside;
        LocalGamesService after(file, "ann");
        ASSERT_FALSE(std::filesystem::exists(dir / "board.db.unreadable")) << "kill " << i;
        size_t now = after.top("main", 1000000).size();
        // The committed rows are all there; the killed one is not, half or whole.
        ASSERT_EQ(now, rows + committed) << "kill " << i;
        rows = now;
    }
    std::printf("%d of %d kills landed inside the insert transaction\n", killedInside, KILLS);
    EXPECT_EQ(killedInside, KILLS);
}

TEST(CrashSafety, KilledWhileReportingScores) {
    auto dir = tempDir("kill-board");
    auto file = dir / "board.db";
    {
        LocalGamesService(file, "ann").reportScore(1, "main", [](bool) {});
    }
    std::mt19937 rng(11);
    size_t rowsBefore = 1;
    int64_t bestBefore = 1;
    for (int i = 0; i < KILLS / 2; ++i) {
        killDuring(rng, [&] {
            LocalGamesService games(file, "ann");
            // One at a time, as a player reports them.
            for (int64_t s = bestBefore + 1;; ++s) {
                games.reportScore(s, "main", [](bool) {});
                games.flush();
            }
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
