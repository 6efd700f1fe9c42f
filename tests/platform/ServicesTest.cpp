/*
 * Runs the platform services on real files in temporary folders, from a SQLite score board to JSON
 * settings, and checks the recording doubles that other tests can use in their place. Several
 * score board tests write through one service object, let it go out of scope and open a second one
 * on the same path, so what they read back came from the disk. Ads and leaderboard show their
 * screen as an optional overlay, which is there from the show call until the close call. The
 * doubles are called through interface references and then inspected through the concrete objects.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/services/AppConfig.hpp"
#include "platform/services/HouseAds.hpp"
#include "platform/services/LocalGamesService.hpp"
#include "platform/services/RecordingServices.hpp"
#include "platform/services/System.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::tempDir;

TEST(LocalGamesService, KeepsRowsAcrossRestartsBestFirst) {
    auto dir = tempDir("board");
    {
        // The block destroys this service before the next one opens the same file, as a restart of
        // the game would.
        LocalGamesService g(dir / "board.db", "ann");
        g.signIn([](bool ok) { EXPECT_TRUE(ok); });
        for (int64_t s : {120, 900, 450}) g.reportScore(s, "main", [](bool ok) { EXPECT_TRUE(ok); });
        // A score above all the others on another board: it would lead the list if top() did not
        // filter by board name.
        g.reportScore(5000, "other", [](bool) {});
    }
    LocalGamesService again(dir / "board.db", "bob");
    // Ties with ann's 450, which was stored first, so the order must be 900, 450 ann, 450 bob,
    // 120.
    again.reportScore(450, "main", [](bool) {});
    auto rows = again.top("main", 10);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].score, 900);
    EXPECT_EQ(rows[1].player, "ann");  // equal scores: the earlier one first
    EXPECT_EQ(rows[2].player, "bob");
    EXPECT_EQ(rows[3].score, 120);
    // Ten characters is the length of YYYY-MM-DD. The text itself depends on the day of the run,
    // so only its size is checked.
    EXPECT_EQ(rows[0].date.size(), 10u);
}

TEST(LocalGamesService, ANameCannotChangeTheQuery) {
    auto dir = tempDir("board");
    // The quote would end a string literal if the name were pasted into the SQL. Getting one row
    // back under exactly this name shows that the table survived and the text was stored
    // unchanged.
    LocalGamesService g(dir / "board.db", "x'); DROP TABLE scores; --");
    g.reportScore(7, "main", [](bool ok) { EXPECT_TRUE(ok); });
    auto rows = g.top("main", 10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].player, "x'); DROP TABLE scores; --");
}

TEST(LocalGamesService, BrokenFileIsSetAsideNotACrash) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The explicit length 18 keeps the bytes after the embedded zero. Built from the plain
    // literal, the string would end after "SQLite format 3", 15 characters.
    for (const Case& c : {Case{"garbage", "this is not a database at all, just text"},
                          Case{"zeros", std::string(4096, '\0')},
                          Case{"truncated header", std::string("SQLite format 3\0\x10\x00", 18)}}) {
        auto dir = tempDir("board");
        {
            // The unnamed stream is closed at the end of this statement, so the bytes are on disk
            // before the service opens the file.
            std::ofstream(dir / "board.db", std::ios::binary) << c.bytes;
        }
        LocalGamesService g(dir / "board.db", "ann");
        bool ok = false;
        // The flag is read right after the call, so signIn has to answer before it returns.
        g.signIn([&](bool s) { ok = s; });
        EXPECT_TRUE(ok) << c.what;
        g.reportScore(10, "main", [](bool) {});
        EXPECT_EQ(g.top("main", 10).size(), 1u) << c.what;
        EXPECT_TRUE(std::filesystem::exists(dir / "board.db.unreadable")) << c.what;
    }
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
        // user_version is a number SQLite keeps in the file for the application's own use. Raising
        // it leaves the table and its row intact, so the empty board below can only come from the
        // version check.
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
    // Scores run from 0 to 110 in tens. Ten lines leave out 0 and 10, and the first line must hold
    // 110.
    for (int i = 0; i < 12; ++i) g.reportScore(i * 10, "main", [](bool) {});
    g.showLeaderboard();
    auto o = g.overlay();
    ASSERT_TRUE(o);
    ASSERT_EQ(o->lines.size(), 10u);
    EXPECT_NE(o->lines[0].find("110"), std::string::npos);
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
    // This object has had no report, so the choice of board has to come from the file, where
    // "main" was written last.
    LocalGamesService again(dir / "board.db", "ann");
    again.showLeaderboard();
    auto o = again.overlay();
    ASSERT_TRUE(o);
    ASSERT_EQ(o->lines.size(), 1u);
    // Place, name, score and date are joined by tabs. The date is taken from top(), so the test
    // does not depend on the clock.
    EXPECT_EQ(o->lines[0], "1.\tann\t300\t" + again.top("main", 1)[0].date);
}

TEST(LocalGamesService, LongNamesAreCutBetweenCharacters) {
    std::string name;
    for (int i = 0; i < 30; ++i) name += "\xc3\xa9";  // é, two bytes each
    std::string kept = LocalGamesService::defaultPlayerName(name);
    // size() counts bytes and the limit counts characters, hence the factor 2. A limit applied to
    // bytes would keep half as many letters.
    EXPECT_EQ(kept.size(), 2 * LocalGamesService::NAME_CHARS);
    auto dir = tempDir("board");
    LocalGamesService g(dir / "board.db", kept);
    g.reportScore(1, "main", [](bool) {});
    g.showLeaderboard();
    std::string line = g.overlay()->lines.at(0);
    // "1." and a tab take three bytes, so the name starts at index 3 and runs to the next tab.
    EXPECT_EQ(line.substr(3, line.find('\t', 3) - 3).size(), 2 * LocalGamesService::SHOWN_NAME_CHARS);
}

TEST(HouseAds, ReadyOnlyWhenEnabledAndInitialised) {
    HouseAds off(false);
    off.initialise("1234567");
    EXPECT_FALSE(off.isReady());
    // Showing an ad that is not ready must leave the overlay empty.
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
    // The refused entries cover another scheme, an absent host, and a space or line break before,
    // inside or after the address.
    for (auto& c : cases) EXPECT_EQ(isSafeHttpsUrl(c.url), c.ok) << c.url;
}

TEST(AppConfig, StorePageCannotBeRedirectedByTheIdentifier) {
    AppConfig cfg;
    cfg.packageId = "x&id=evil/../../#@attacker.com/?";
    std::string url = cfg.storePageUrl();
    EXPECT_EQ(url.rfind("https://play.google.com/store/apps/details?id=", 0), 0u);
    // The search starts behind the fixed prefix, which itself holds "/" and "?". Any of these
    // characters after it would let the identifier add a parameter, a fragment or a path.
    EXPECT_EQ(url.find_first_of("&#/?@", std::string("https://play.google.com/store/apps/details?id=").size()),
              std::string::npos);
}

TEST(AppConfig, MalformedValuesAreErrorsNamingFileAndKey) {
    auto dir = tempDir("config");
    std::ofstream(dir / "config.json") << R"({"adGameId": "12345", "storeHost": "evil.com/path", "packageId": "",
                                             "adsEnabled": "yes", "colour": 1})";
    LoadErrors errors;
    AppConfig cfg = AppConfig::load({dir / "config.json"}, errors);
    // One error for each key: a five-digit id, a host with a path, an empty name, a string for a
    // switch, and a key the settings do not know.
    ASSERT_EQ(errors.size(), 5u) << describe(errors);
    EXPECT_EQ(errors[0].path, "/adGameId");
    EXPECT_NE(errors[0].str().find("config.json"), std::string::npos);
    EXPECT_EQ(cfg.adGameId, "0000000");  // the bad value did not land

    std::ofstream(dir / "good.json") << R"({"adGameId": "3917204", "storeHost": "store.example.org"})";
    errors.clear();
    // The malformed file and the one that does not exist must not keep the last file's values from
    // landing.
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
    // The extremes, a negative score and the largest int64_t, must arrive unchanged.
    g.reportScore(INT64_MAX, "board", [&](bool ok) { answers.push_back(ok); });
    g.showLeaderboard();
    EXPECT_FALSE(s.openUrl("http://example.com"));
    EXPECT_TRUE(s.openUrl("https://example.com/a"));
    s.quit();

    EXPECT_EQ(ads.initialised, (std::vector<std::string>{"1234567", "1234567"}));
    EXPECT_EQ(ads.shown, 1);
    // Score reports and leaderboard requests are kept in reports and leaderboardShown, not in this
    // list.
    EXPECT_EQ(games.calls, (std::vector<std::string>{"configure", "initialise", "activate", "signIn"}));
    EXPECT_FALSE(g.isSignedIn());
    // The answers come in call order: the failed sign-in first, then two accepted reports, which
    // do not depend on being signed in.
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));
    ASSERT_EQ(games.reports.size(), 2u);
    EXPECT_EQ(games.reports[0].score, -5);
    EXPECT_EQ(games.reports[1].score, INT64_MAX);
    EXPECT_EQ(games.reports[1].leaderboard, "board");
    EXPECT_EQ(games.leaderboardShown, 1);
    // The refused http address must leave no entry here.
    EXPECT_EQ(system.opened, (std::vector<std::string>{"https://example.com/a"}));
    EXPECT_TRUE(s.quitRequested());
}
