// The local games client: scores written off the main loop, their callbacks
// run on it, and what failed reported as failed.
#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/services/LocalGamesService.hpp"
#include "platform/settings/SaveProblems.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::tempDir;

TEST(LocalGamesService, KeepsRowsAcrossRestartsBestFirst) {
    auto dir = tempDir("board");
    {
        LocalGamesService g(dir / "board.db", "ann");
        g.signIn([](bool ok) { EXPECT_TRUE(ok); });
        int called = 0;
        for (int64_t s : {120, 900, 450})
            g.reportScore(s, "main", [&](bool ok) {
                EXPECT_TRUE(ok);
                ++called;
            });
        g.reportScore(5000, "other", [](bool) {});
        EXPECT_EQ(called, 0) << "the callbacks run on the main loop, after the write";
        g.flush();
        EXPECT_EQ(called, 3);
        g.reportScore(1, "late", [](bool) {});
        // Destroyed with a score still queued: it is written before the file closes.
    }
    LocalGamesService again(dir / "board.db", "bob");
    EXPECT_EQ(again.top("late", 10).size(), 1u);
    again.reportScore(450, "main", [](bool) {});
    again.flush();
    auto rows = again.top("main", 10);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].score, 900);
    EXPECT_EQ(rows[1].player, "ann");  // equal scores: the earlier one first
    EXPECT_EQ(rows[2].player, "bob");
    EXPECT_EQ(rows[3].score, 120);
    EXPECT_EQ(rows[0].date.size(), 10u);
}

TEST(LocalGamesService, AFailedWriteIsToldAndReportedAsFailed) {
    auto dir = tempDir("board");
    auto problems = std::make_shared<SaveProblems>();
    LocalGamesService g(dir / "board.db", "ann", problems);
    {
        // The file changes under the game (another program, a damaged disk).
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "board.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "DROP TABLE scores", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    std::vector<bool> results;
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) g.reportScore(10, "main", [&](bool ok) { results.push_back(ok); });
    g.flush();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(results, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(problems->failures(), 3u);
    EXPECT_EQ(said.find("cannot save in " + dir.string() + ": "), 0u) << said;
    EXPECT_NE(said.find("no such table"), std::string::npos) << said;
}
