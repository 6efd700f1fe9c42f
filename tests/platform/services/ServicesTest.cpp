#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <thread>

#include "platform/services/AppConfig.hpp"
#include "platform/services/HouseAds.hpp"
#include "platform/services/LocalGamesService.hpp"
#include "platform/services/RecordingServices.hpp"
#include "platform/services/SaveProblems.hpp"
#include "platform/services/System.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::tempDir;

TEST(LocalGamesService, KeepsRowsAcrossRestartsBestFirst) {
    auto dir = tempDir("board");
    {
        LocalGamesService g(dir / "board.db", "ann");
        g.signIn([](bool ok) { EXPECT_TRUE(ok); });
        int called = 0;
        for (int64_t s : {120, 900, 450}) g.reportScore(s, "main", [&](bool ok) {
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

TEST(LocalGamesService, ANameCannotChangeTheQuery) {
    auto dir = tempDir("board");
    LocalGamesService g(dir / "board.db", "'); DROP TABLE scores;--");
    g.reportScore(7, "main", [](bool ok) { EXPECT_TRUE(ok); });
    g.flush();
    auto rows = g.top("main", 10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].player, "'); DROP TABLE scores;--");
}

TEST(LocalGamesService, BrokenFileIsSetAsideNotACrash) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    for (const Case& c : {Case{"garbage", "this is not a database at all, just text"},
                          Case{"zeros", std::string(4096, '\0')},
                          Case{"truncated header", std::string("SQLite format 3\0\x10\x00", 18)}}) {
        auto dir = tempDir("board");
        {
            std::ofstream(dir / "board.db", std::ios::binary) << c.bytes;
        }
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
TEST(LocalGamesService, ADamagedPageIsFoundAtOpenNotAtTheFirstScore) {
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
TEST(LocalGamesService, DamageFoundOnlyByTheFirstInsertLosesNoScore) {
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

TEST(LocalGamesService, NewerSchemaIsSetAside) {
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

TEST(LocalGamesService, OverlayShowsTopTenUntilClosed) {
    auto dir = tempDir("board");
    LocalGamesService g(dir / "board.db", "ann");
    EXPECT_FALSE(g.overlay());
    for (int i = 0; i < 12; ++i) g.reportScore(i * 10, "main", [](bool) {});
    g.showLeaderboard();
    g.flush();
    auto o = g.overlay();
    ASSERT_TRUE(o);
    ASSERT_EQ(o->cells.size(), 11u) << "a head and ten rows";
    EXPECT_EQ(o->cells[0], (std::vector<std::string>{"", "NAME", "SCORE", "STAGE", "DATE"}));
    EXPECT_EQ(o->cells[1][2], "110");
    g.closeOverlay();
    EXPECT_FALSE(g.overlay());
}

TEST(LocalGamesService, OpenedBeforeAnyReportItShowsTheBoardLastPlayed) {
    auto dir = tempDir("board");
    {
        LocalGamesService g(dir / "board.db", "ann");
        g.reportScore(70, "old", [](bool) {});
        g.reportScore(300, "main", [](bool) {});
    }
    LocalGamesService again(dir / "board.db", "ann");
    again.showLeaderboard();
    again.flush();
    auto o = again.overlay();
    ASSERT_TRUE(o);
    ASSERT_EQ(o->cells.size(), 2u);
    EXPECT_EQ(o->cells[1], (std::vector<std::string>{"1.", "ann", "300", "-", again.top("main", 1)[0].date}));
}

TEST(LocalGamesService, NamesAreCleanedOnEntry) {
    std::string e30;
    for (int i = 0; i < 30; ++i) e30 += "\xc3\xa9";  // é, two bytes each
    struct Case {
        std::string given, kept;
    } cases[] = {
        {"ann\tbob", "ann bob"},
        {"line\r\nbreak", "line  break"},
        {"\x1b[31mred", "[31mred"},
        {"c1\xc2\x85next", "c1 next"},          // U+0085, a line end too
        {"bad\xff\xfeutf8", "badutf8"},         // not UTF-8: dropped
        {"  padded  ", "padded"},
        {"\t\r\n", "Pilot"},
        {e30, e30.substr(0, 2 * LocalGamesService::NAME_CHARS)},  // cut between characters
    };
    for (const Case& c : cases) EXPECT_EQ(LocalGamesService::cleanName(c.given), c.kept) << c.given;
    EXPECT_EQ(LocalGamesService::defaultPlayerName("a\tb"), "a b");
}

TEST(LocalGamesService, TheOverlayKeepsItsColumnsWhateverTheNames) {
    auto dir = tempDir("board");
    std::string e30;
    for (int i = 0; i < 30; ++i) e30 += "\xc3\xa9";
    {
        LocalGamesService g(dir / "board.db", e30);
        g.reportScore(2, "main", [](bool) {});
    }
    {
        // An older version kept names as given.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "board.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "INSERT INTO scores(board, player, score, day) VALUES('main', 'tab\tbed\nname', 5, '2026-01-01')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    LocalGamesService g(dir / "board.db", "ann");
    g.showLeaderboard();
    g.flush();
    auto o = g.overlay();
    ASSERT_TRUE(o);
    ASSERT_EQ(o->cells.size(), 3u);
    EXPECT_EQ(o->cells[1], (std::vector<std::string>{"1.", "tab bed name", "5", "-", "2026-01-01"}));
    EXPECT_EQ(o->cells[2][1].size(), 2 * LocalGamesService::SHOWN_NAME_CHARS);
    EXPECT_EQ(o->cells[2][2], "2");
}

// A table of another layout would take every later score and keep none.
TEST(LocalGamesService, ABoardOfTheFirstVersionKeepsItsRowsAndTakesRuns) {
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

TEST(LocalGamesService, ATableOfAnotherLayoutIsSetAside) {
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
            ASSERT_EQ(sqlite3_exec(db, (std::string(table) + "; PRAGMA user_version=1;").c_str(), nullptr, nullptr, nullptr),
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

TEST(HouseAds, ReadyOnlyWhenEnabledAndInitialised) {
    HouseAds off(false);
    off.initialise("1234567");
    EXPECT_FALSE(off.isReady());
    off.show();
    EXPECT_FALSE(off.overlay());

    HouseAds on(true);
    EXPECT_FALSE(on.isReady());
    on.initialise("1234567");
    on.initialise("1234567");  // again: no harm
    EXPECT_TRUE(on.isReady());
    on.show();
    ASSERT_TRUE(on.overlay());
    on.closeOverlay();
    EXPECT_FALSE(on.overlay());
}

TEST(SafeUrls, OnlyPlainHttpsAddressesOpen) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=com.rotorstorm.game", true},
        {"http://play.google.com/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://host/a b", false},
        {"https://host/\n", false},
        {" https://host/", false},
    };
    for (auto& c : cases) EXPECT_EQ(isSafeHttpsUrl(c.url), c.ok) << c.url;
}

TEST(AppConfig, StorePageCannotBeRedirectedByTheIdentifier) {
    AppConfig cfg;
    cfg.packageId = "x&id=evil/../../#@attacker.com/?";
    std::string url = cfg.storePageUrl();
    EXPECT_EQ(url.rfind("https://play.google.com/store/apps/details?id=", 0), 0u);
    EXPECT_EQ(url.find_first_of("&#/?@", std::string("https://play.google.com/store/apps/details?id=").size()),
              std::string::npos);
}

TEST(AppConfig, MalformedValuesAreErrorsNamingFileAndKey) {
    auto dir = tempDir("config");
    std::ofstream(dir / "config.json") << R"({"adGameId": "12345", "storeHost": "evil.com/path", "packageId": "",
                                             "adsEnabled": "yes", "colour": 1})";
    LoadErrors errors;
    AppConfig cfg = AppConfig::load({dir / "config.json"}, errors);
    ASSERT_EQ(errors.size(), 5u) << describe(errors);
    EXPECT_EQ(errors[0].path, "/adGameId");
    EXPECT_NE(errors[0].str().find("config.json"), std::string::npos);
    EXPECT_EQ(cfg.adGameId, "0000000");  // the bad value did not land

    std::ofstream(dir / "good.json") << R"({"adGameId": "3917204", "storeHost": "store.example.org"})";
    errors.clear();
    cfg = AppConfig::load({dir / "config.json", dir / "missing.json", dir / "good.json"}, errors);
    EXPECT_EQ(cfg.adGameId, "3917204");
    EXPECT_EQ(cfg.storeHost, "store.example.org");
}

TEST(RecordingServices, SeeExactlyTheCallsMadeThroughTheInterfaces) {
    RecordingAds ads;
    RecordingGames games;
    RecordingSystem system;
    AdService& a = ads;
    GamesService& g = games;
    System& s = system;
    a.initialise("1234567");
    a.initialise("1234567");
    a.show();
    g.configure();
    g.initialise();
    g.activate();
    games.signInSucceeds = false;
    std::vector<bool> answers;
    g.signIn([&](bool ok) { answers.push_back(ok); });
    g.reportScore(-5, "board", [&](bool ok) { answers.push_back(ok); });
    g.reportScore(INT64_MAX, "board", [&](bool ok) { answers.push_back(ok); });
    g.showLeaderboard();
    EXPECT_FALSE(s.openUrl("http://example.com"));
    EXPECT_TRUE(s.openUrl("https://example.com/a"));
    s.quit();

    EXPECT_EQ(ads.initialised, (std::vector<std::string>{"1234567", "1234567"}));
    EXPECT_EQ(ads.shown, 1);
    EXPECT_EQ(games.calls, (std::vector<std::string>{"configure", "initialise", "activate", "signIn"}));
    EXPECT_FALSE(g.isSignedIn());
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));
    ASSERT_EQ(games.reports.size(), 2u);
    EXPECT_EQ(games.reports[0].score, -5);
    EXPECT_EQ(games.reports[1].score, INT64_MAX);
    EXPECT_EQ(games.reports[1].leaderboard, "board");
    EXPECT_EQ(games.leaderboardShown, 1);
    EXPECT_EQ(system.opened, (std::vector<std::string>{"https://example.com/a"}));
    EXPECT_TRUE(s.quitRequested());
}

// Another program holds the file in a transaction (a database browser): at
// start, while a score is made, and both. Busy is not broken: the board stays
// where it is and every score lands once the holder lets go.
TEST(LocalGamesService, ABusyBoardIsWaitedForNotSetAside) {
    struct Case {
        const char* what;
        bool heldAtStart;
    };
    for (const Case& c : {Case{"held while a score is made", false}, Case{"held from before the start", true}}) {
        auto dir = tempDir("board");
        auto file = dir / "board.db";
        { LocalGamesService(file, "ann").reportScore(5, "main", [](bool) {}); }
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
        std::this_thread::sleep_for(std::chrono::milliseconds(4 * LocalGamesService::BUSY_WAIT_MS));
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
TEST(LocalGamesService, AScoreStillBusyWhenTheGameQuitsIsToldLost) {
    auto dir = tempDir("board");
    auto file = dir / "board.db";
    { LocalGamesService(file, "ann").reportScore(5, "main", [](bool) {}); }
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
