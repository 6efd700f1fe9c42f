// Two and four copies of the game on one data folder, each playing several
// runs and ending each as a game over does (the best score raised, the score
// reported): the best score is the highest any reached, every reported score
// is on the board and no save fails.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/services/LocalGamesService.hpp"
#include "platform/settings/Prefs.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::tempDir;
namespace fs = std::filesystem;

namespace {

constexpr int RUNS = 6;

// One copy of the game: its stores opened at its start, as the app does.
// Exits with the number of failed saves.
[[noreturn]] void playRuns(const fs::path& data, int instance, const fs::path& scoresOut) {
    auto problems = std::make_shared<SaveProblems>();
    int failures = 0;
    {
        Prefs prefs(data / "prefs.txt", problems);
        LocalGamesService games(data / "leaderboard.db", "pilot" + std::to_string(instance), problems);
        std::mt19937 rng(static_cast<unsigned>(instance) * 7919u);
        std::ofstream scores(scoresOut);
        for (int run = 0; run < RUNS; ++run) {
            int32_t score = std::uniform_int_distribution<int32_t>(1, 100000)(rng);
            scores << score << "\n";
            prefs.set("Mus_Status", (instance + run) % 2);
            prefs.raise("TopScore", score);
            games.reportScore(score, "main", [&](bool ok) { failures += !ok; });
            games.flush();
        }
        prefs.flush();
    }
    ::_exit(failures + static_cast<int>(problems->failures()));
}

}  // namespace

TEST(SecondInstance, CopiesOnOneFolderKeepTheHighestScoreAndEveryReport) {
    for (int copies : {2, 4}) {
        auto data = tempDir("instances");
        { Prefs(data / "prefs.txt").set("TopScore", 42); }
        std::vector<pid_t> pids;
        for (int i = 0; i < copies; ++i) {
            pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) playRuns(data, i, data / ("scores" + std::to_string(i)));
            pids.push_back(pid);
        }
        for (pid_t pid : pids) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            ASSERT_TRUE(WIFEXITED(status)) << copies << " copies";
            EXPECT_EQ(WEXITSTATUS(status), 0) << copies << " copies: saves failed";
        }
        std::vector<int64_t> reported;
        for (int i = 0; i < copies; ++i) {
            std::ifstream in(data / ("scores" + std::to_string(i)));
            for (int64_t s; in >> s;) reported.push_back(s);
        }
        ASSERT_EQ(reported.size(), static_cast<std::size_t>(copies * RUNS));
        int64_t highest = *std::max_element(reported.begin(), reported.end());
        EXPECT_EQ(Prefs(data / "prefs.txt").get("TopScore"), std::max<int64_t>(highest, 42)) << copies << " copies";
        std::vector<int64_t> board;
        for (auto& row : LocalGamesService(data / "leaderboard.db", "x").top("main", 1000)) board.push_back(row.score);
        std::sort(reported.begin(), reported.end());
        std::sort(board.begin(), board.end());
        EXPECT_EQ(board, reported) << copies << " copies";
        for (auto& entry : fs::directory_iterator(data))
            EXPECT_EQ(entry.path().filename().string().find(".unreadable"), std::string::npos) << entry.path();
    }
}
