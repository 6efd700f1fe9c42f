// The leaderboard file, written through the games client as the game writes
// it: rows kept safely, a file it cannot use set aside, a busy one waited for.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <thread>

#include "platform/services/LeaderboardStore.hpp"
#include "platform/services/LocalGamesService.hpp"
#include "platform/settings/SaveProblems.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::tempDir;

TEST(LeaderboardStore, ANameCannotChangeTheQuery) {
    auto dir = tempDir("board");
    LocalGamesService g(dir / "board.db", "'); DROP TABLE scores;--");
    g.reportScore(7, "main", [](bool ok) { EXPECT_TRUE(ok); });
    g.flush();
    auto rows = g.top("main", 10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].player, "'); DROP TABLE scores;--");
}

TEST(LeaderboardStore, BrokenFileIsSetAsideNotACrash) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    for (const Case& c :
         {Case{"garbage", "this is not a database at all, just text"}, Case{"zeros", std::string(4096, '\0')},
          Case{"truncated header", std::string("SQLite format 3\0\x10\x00", 18)}}) {
        auto dir = tempDir("board");
        { std::ofstream(dir / "board.db", std::ios::binary) << c.bytes; }
        LocalGamesService g(dir / "board.db", "ann");
        bool ok = false;
        g.signIn([&](bool s) { ok = s; });
        EXPECT_TRUE(ok) << c.what;
        g.reportScore(10, "main", [](bool) {});
        g.flush();
        EXPECT_EQ(g.top("main", 10).size(), 1u) << c.what;
        EXPECT_TRUE(std::filesystem::exists(dir / "board.db.unreadable")) << c.what;
    }
}

// A sound header and table over a damaged page: it opens, counts its rows, and
// then refuses every insert unless the damage is found at the start.
TEST(LeaderboardStore, ADamagedPageIsFoundAtOpenNotAtTheFirstScore) {
    auto dir = tempDir("board");
    {
        LocalGamesService g(dir / "board.db", "ann");
        for (int i = 0; i < 200; ++i) g.reportScore(i, "main", [](bool) {});
        g.flush();
    }
    auto size = std::filesystem::file_size(dir / "board.db");
    ASSERT_GT(size, 3 * 4096u);
    {
        // The index's pages come after the table's root: scribble over the last page.
        std::fstream f(dir / "board.db", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(size - 4096 + 8));
        f << std::string(512, '\x5a');
    }
    LocalGamesService g(dir / "board.db", "ann");
    bool stored = false;
    g.reportScore(7, "main", [&](bool ok) { stored = ok; });
    g.flush();
    g.runFinishedCallbacks();
    EXPECT_TRUE(stored);
    EXPECT_EQ(g.top("main", 10).size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(dir / "board.db.unreadable"));
}

// Files the fuzzer made: each once opened, passed the checks at open and then
// refused its first score. The score now goes on the board and the file aside.
TEST(LeaderboardStore, DamageFoundOnlyByTheFirstInsertLosesNoScore) {
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(RS_TEST_FIXTURES) / "leaderboard")) {
        ++files;
        auto dir = tempDir("board");
        std::filesystem::copy_file(e.path(), dir / "board.db");
        LocalGamesService g(dir / "board.db", "ann");
        bool signedIn = false, stored = false;
        g.signIn([&](bool ok) { signedIn = ok; });
        g.reportScore(42, "main", [&](bool ok) { stored = ok; });
        g.flush();
        EXPECT_TRUE(signedIn) << e.path();
        EXPECT_TRUE(stored) << e.path();
        auto rows = g.top("main", 10);
        ASSERT_EQ(rows.size(), 1u) << e.path();
        EXPECT_EQ(rows[0].score, 42) << e.path();
        EXPECT_TRUE(std::filesystem::exists(dir / "board.db.unreadable")) << e.path();
    }
    EXPECT_GE(files, 2);
}

TEST(LeaderboardStore, NewerSchemaIsSetAside) {
    auto dir = tempDir("board");
    {
        LocalGamesService g(dir / "board.db", "ann");
        g.reportScore(10, "main", [](bool) {});
    }
    {
        // A later version of the game wrote this file.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "board.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version=9", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    LocalGamesService g(dir / "board.db", "ann");
    EXPECT_TRUE(g.top("main", 10).empty());
    EXPECT_TRUE(std::filesystem::exists(dir / "board.db.unreadable"));
}

// A table of another layout would take every later score and keep none.
TEST(LeaderboardStore, ABoardOfTheFirstVersionKeepsItsRowsAndTakesRuns) {
    auto dir = tempDir("board");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "board.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE scores(board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL,"
                               " day TEXT NOT NULL, seq INTEGER PRIMARY KEY AUTOINCREMENT);"
                               "CREATE INDEX scores_rank ON scores(board, score DESC, seq);"
                               "INSERT INTO scores(board, player, score, day) VALUES('main', 'old', 40, '2026-05-01');"
                               "PRAGMA user_version=1;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    LocalGamesService g(dir / "board.db", "ann");
    g.stageBegun(true);
    g.stageBegun(false);
    g.reportRun(25, "main");
    g.reportRun(60, "main");
    g.flush();
    auto rows = g.top("main", 10);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].player, "ann");
    EXPECT_EQ(rows[0].score, 60) << "one row for the run, at its highest";
    EXPECT_EQ(rows[0].stages, 2);
    EXPECT_EQ(rows[1].player, "old");
    EXPECT_EQ(rows[1].stages, 0) << "not known for a score of the first version";
    EXPECT_FALSE(std::filesystem::exists(dir / "board.db.unreadable"));
}

TEST(LeaderboardStore, ATableOfAnotherLayoutIsSetAside) {
    const char* tables[] = {
        "CREATE TABLE scores(board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL, day TEXT NOT NULL,"
        " seq INTEGER PRIMARY KEY AUTOINCREMENT, extra TEXT NOT NULL)",
        "CREATE TABLE scores(board TEXT, player TEXT, score TEXT, day TEXT, seq INTEGER PRIMARY KEY)",
        "CREATE TABLE scores(board TEXT, player TEXT)",
        "CREATE TABLE other(x)",
        "CREATE TABLE scores(board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL, day TEXT NOT NULL,"
        " seq INTEGER PRIMARY KEY AUTOINCREMENT); CREATE TRIGGER no BEFORE INSERT ON scores BEGIN SELECT RAISE(ABORT, 'no'); END",
    };
    for (const char* table : tables) {
        auto dir = tempDir("board");
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open((dir / "board.db").c_str(), &db), SQLITE_OK);
            ASSERT_EQ(
                sqlite3_exec(db, (std::string(table) + "; PRAGMA user_version=1;").c_str(), nullptr, nullptr, nullptr),
                SQLITE_OK);
            sqlite3_close(db);
        }
        LocalGamesService g(dir / "board.db", "ann");
        bool stored = false;
        g.reportScore(10, "main", [&](bool ok) { stored = ok; });
        g.flush();
        EXPECT_TRUE(stored) << table;
        EXPECT_EQ(g.top("main", 10).size(), 1u) << table;
        EXPECT_TRUE(std::filesystem::exists(dir / "board.db.unreadable")) << table;
    }
}

// Another program holds the file in a transaction (a database browser): at
// start, while a score is made, and both. Busy is not broken: the board stays
// where it is and every score lands once the holder lets go.
TEST(LeaderboardStore, ABusyBoardIsWaitedForNotSetAside) {
    struct Case {
        const char* what;
        bool heldAtStart;
    };
    for (const Case& c : {Case{"held while a score is made", false}, Case{"held from before the start", true}}) {
        auto dir = tempDir("board");
        auto file = dir / "board.db";
        {
            LocalGamesService(file, "ann").reportScore(5, "main", [](bool) {});
        }
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
        auto hold = [&] { ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK); };
        if (c.heldAtStart) hold();
        auto problems = std::make_shared<SaveProblems>();
        std::optional<LocalGamesService> g;
        testing::internal::CaptureStderr();
        g.emplace(file, "bob", problems);
        bool signedIn = false;
        g->signIn([&](bool s) { signedIn = s; });
        if (!c.heldAtStart) hold();
        int stored = 0;
        g->reportScore(40, "main", [&](bool ok) { stored += ok; });
        g->reportScore(30, "main", [&](bool ok) { stored += ok; });
        // Held across several tries of the writer.
        std::this_thread::sleep_for(std::chrono::milliseconds(4 * LeaderboardStore::BUSY_WAIT_MS));
        ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        g->flush();
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(signedIn) << c.what;
        EXPECT_EQ(stored, 2) << c.what;
        EXPECT_EQ(problems->failures(), 0u) << c.what;
        EXPECT_NE(said.find("is busy (another program holds it)"), std::string::npos) << c.what << ": " << said;
        EXPECT_FALSE(std::filesystem::exists(dir / "board.db.unreadable")) << c.what;
        auto rows = g->top("main", 10);
        ASSERT_EQ(rows.size(), 3u) << c.what;
        EXPECT_EQ(rows[0].score, 40);
        EXPECT_EQ(rows[2].score, 5) << c.what << ": the board from before is the one written to";
        sqlite3_close(holder);
    }
}

// A holder that never lets go costs the scores only after the game has quit
// and tried a while longer, and says so.
TEST(LeaderboardStore, AScoreStillBusyWhenTheGameQuitsIsToldLost) {
    auto dir = tempDir("board");
    auto file = dir / "board.db";
    {
        LocalGamesService(file, "ann").reportScore(5, "main", [](bool) {});
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto problems = std::make_shared<SaveProblems>();
    testing::internal::CaptureStderr();
    {
        LocalGamesService g(file, "bob", problems);
        for (int64_t score : {40, 50, 60}) g.reportScore(score, "main", [](bool) {});
    }
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(problems->failures(), 3u) << "each of the three told lost";
    EXPECT_NE(said.find("a score was not kept: database is locked until the game ended"), std::string::npos) << said;
    sqlite3_close(holder);
    EXPECT_FALSE(std::filesystem::exists(dir / "board.db.unreadable"));
}

// The store alone, as the writer thread drives it: a run is one row that
// keeps its highest score and its stages, a name goes on this run's rows
// only, and a new run starts a row of its own under the name given.
TEST(LeaderboardStore, ARunIsOneRowAndANameGoesOnThisRunOnly) {
    auto dir = tempDir("board");
    LeaderboardStore store(dir / "board.db", "login", nullptr);
    ASSERT_TRUE(store.usable());
    store.stageBegun(true);
    EXPECT_TRUE(store.keep(0, "main")) << "a run that has not scored makes no row";
    EXPECT_TRUE(store.top("main", 10).empty());
    for (int64_t score : {30, 10}) EXPECT_TRUE(store.keep(score, "main"));
    store.stageBegun(false);
    EXPECT_TRUE(store.keep(50, "main"));
    store.rename("Ann\n");
    store.stageBegun(true);
    EXPECT_TRUE(store.keep(20, "main"));
    store.rename("Bob");
    auto rows = store.top("main", 10);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].player, "Ann");
    EXPECT_EQ(rows[0].score, 50);
    EXPECT_EQ(rows[0].stages, 2);
    EXPECT_EQ(rows[1].player, "Bob");
    EXPECT_EQ(rows[1].stages, 1);
    EXPECT_EQ(store.player(), "Bob");
    EXPECT_EQ(store.latestBoard(), "main");
}
