// The online board's client on its own: which servers it speaks to, the
// outbox that keeps every run until a server takes it, and the game offline
// (no server listening on loopback) playing on with its local board.
#include <filesystem>
#include <gtest/gtest.h>

#include "platform/core/Files.hpp"
#include "platform/services/AppConfig.hpp"
#include "platform/services/HttpClient.hpp"
#include "platform/services/OnlineGamesService.hpp"
#include "platform/services/Outbox.hpp"
#include "support/OnlineServer.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::tempDir;
namespace fs = std::filesystem;

// serverUrlProblem answers with an empty text for an address it accepts, so each row compares that
// emptiness with the expected verdict. In the table https may name a remote host, with a port and
// a path, while http passes only for this machine. Port 99999 fails because ports end at 65535.
TEST(OnlineClient, SpeaksOnlyToVerifiedServersOrThisMachine) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"https://board.example.org", true},
        {"https://board.example.org:8443/rotorstorm", true},
        {"http://127.0.0.1:8080", true},
        {"http://localhost:8080/", true},
        {"http://[::1]:9000", true},
        {"http://board.example.org", false},       // plain text over the internet
        {"http://127.0.0.1.evil.example", false},  // looks like loopback, is not
        {"ftp://board.example.org", false},
        {"https://", false},
        {"https://board.example.org:99999", false},
        {"https://user@board.example.org", false},
        {"https://board.example.org/a b", false},
        {"board.example.org", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(serverUrlProblem(c.url).empty(), c.ok) << c.url << ": " << serverUrlProblem(c.url);
    // The client refuses them too, whoever calls it.
    HttpResponse r = httpSend({"GET", "http://example.org/v1/health", {}, ""});
    // Status 0 means that there was no HTTP answer at all; the reason is in the error text.
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.error.find("plain http://"), std::string::npos) << r.error;
}

// An empty server is a valid setting and gives no error. A plain http address to a remote host and
// a value of the wrong type each give one error and leave the server empty, so a bad value never
// reaches the setting.
TEST(OnlineClient, ConfigNamesABadServer) {
    auto dir = tempDir("online-config");
    struct Case {
        const char* json;
        std::string server;
        bool error;
    };
    const Case cases[] = {
        {R"({"server": "https://board.example.org"})", "https://board.example.org", false},
        {R"({"server": ""})", "", false},
        {R"({"server": "http://board.example.org"})", "", true},
        {R"({"server": 8080})", "", true},
    };
    for (const Case& c : cases) {
        {
            std::string why;
            ASSERT_TRUE(writeFileAtomically(dir / "config.json", c.json, why)) << why;
        }
        // A fresh list for each case, so that the count below belongs to this file alone.
        LoadErrors errors;
        AppConfig cfg = AppConfig::load({dir / "config.json"}, errors);
        EXPECT_EQ(cfg.server, c.server) << c.json;
        ASSERT_EQ(errors.size(), c.error ? 1u : 0u) << c.json;
        if (c.error) {
            EXPECT_EQ(errors[0].path, "/server");
        }
    }
}

// Follows three runs through the states an entry can have: put off, refused and sent. The inner
// scope closes the first Outbox, so the second one sees only what reached the file.
TEST(Outbox, KeepsEveryRunUntilTakenAndTriesOldestFirst) {
    auto dir = tempDir("outbox");
    std::vector<std::string> keys;
    {
        Outbox box(dir / "outbox.db");
        std::string why;
        // The length 12 is given because the text holds a zero byte, where a plain C string would
        // end. The letter added makes each replay 13 bytes long and different from the others.
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(box.add(std::string("replay\0bytes", 12) + char('a' + i), 100 + i, why)) << why;
        // The list is in the order of adding, so keys[0] is the oldest run from here on.
        for (auto& e : box.list()) keys.push_back(e.key);
        ASSERT_EQ(keys.size(), 3u);
        for (auto& k : keys) EXPECT_EQ(k.size(), 32u) << "128 bits of key";
        EXPECT_NE(keys[0], keys[1]);
        // Asking for the next due run does not take it out; it stays until sent() is called with
        // its key.
        auto first = box.nextDue(1000);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->key, keys[0]);
        EXPECT_EQ(first->replay, std::string("replay\0bytesa", 13)) << "the replay's bytes, zeros and all";
        // At time 1000 the first run is now due only at 5000 and the second is refused, which
        // leaves the third. Once that is sent nothing is due, and the next time is 5000, as a
        // refused run has none.
        box.later(keys[0], 5000);  // no answer: tried again later
        box.refuse(keys[1], "replay of another game version");
        EXPECT_EQ(box.nextDue(1000)->key, keys[2]) << "the later one and the refused one wait";
        box.sent(keys[2]);
        EXPECT_FALSE(box.nextDue(1000));
        EXPECT_EQ(*box.nextTime(), 5000);
    }
    // The game started again: the run that waited is due at once, with the key it was first sent with.
    Outbox box(dir / "outbox.db");
    auto all = box.list();
    ASSERT_EQ(all.size(), 2u);
    // The one call to later() was counted as a try, and the count was kept in the file with the
    // run.
    EXPECT_EQ(all[0].tries, 1);
    EXPECT_EQ(all[1].refused, "replay of another game version");
    // Drops the wait until 5000, so the run is due even at time 0. Without this the next call
    // would find nothing.
    box.dueNow();
    auto again = box.nextDue(0);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->key, keys[0]);
}

// The file is filled with 4096 bytes that are no outbox. Opening it must still give a usable box,
// and the old bytes must stay in the folder under another name.
TEST(Outbox, ABrokenFileIsSetAsideAndANewOneTakesRuns) {
    auto dir = tempDir("outbox-broken");
    {
        std::string why;
        ASSERT_TRUE(writeFileAtomically(dir / "outbox.db", std::string(4096, 'x'), why)) << why;
    }
    Outbox box(dir / "outbox.db");
    ASSERT_TRUE(box.usable());
    std::string why;
    EXPECT_TRUE(box.add("r", 1, why)) << why;
    bool keptAside = false;
    // The dot at the end of the prefix keeps the new outbox.db itself from counting; whatever
    // follows the dot is left open.
    for (auto& f : fs::directory_iterator(dir)) keptAside |= f.path().filename().string().starts_with("outbox.db.");
    EXPECT_TRUE(keptAside);
}

// The service is destroyed at the end of the inner scope, so the last checks see what it left on
// disk and not what it held in memory.
TEST(OnlineClient, OfflineTheRunWaitsAndTheLocalBoardPlaysOn) {
    auto dir = tempDir("online-offline");
    std::string server = "http://127.0.0.1:" + std::to_string(testing_support::freeLoopbackPort());
    // Each flag starts as the opposite of what is expected, so a callback that never comes fails
    // the test.
    bool signedIn = true, stored = false;
    {
        OnlineGamesService games(server, dir, "ann");
        games.signIn([&](bool ok) { signedIn = ok; });
        games.reportScore(120, "rotorstorm_high_scores", [&](bool ok) { stored = ok; });
        games.submitRun("some replay", 120);
        games.settle();
        EXPECT_FALSE(signedIn) << "no server: the splash says \"Login failed\"";
        EXPECT_TRUE(games.isSignedIn()) << "scores still reach the local board";
        EXPECT_TRUE(stored);
        ASSERT_EQ(games.local().top("rotorstorm_high_scores", 10).size(), 1u);
        auto waiting = games.board().waiting;
        EXPECT_TRUE(waiting.empty()) << "the board is fetched only when shown";
        games.showLeaderboard();
        games.settle();
        waiting = games.board().waiting;
        // Showing the board is what fills in the waiting runs; before that the same list was empty
        // although the run had been submitted.
        ASSERT_EQ(waiting.size(), 1u);
        EXPECT_GE(waiting[0].tries, 1);
        auto panel = games.overlay();
        ASSERT_TRUE(panel);
        std::string text;
        for (auto& l : panel->lines) text += l + "\n";
        for (auto& row : panel->cells) text += row[1] + "\n";
        EXPECT_NE(text.find("Offline: Couldn't connect"), std::string::npos) << text;
        EXPECT_NE(text.find("waiting to send"), std::string::npos) << text;
        // Left and Right switch to the local board and back.
        EXPECT_TRUE(games.overlayKey(OverlayKey::Right));
        EXPECT_NE(games.overlay()->lines[0].find("[LOCAL]"), std::string::npos);
        // Row 0 is the head and row 1 the score reported above, with the points in its third
        // column.
        auto local = games.overlay();
        ASSERT_EQ(local->cells.size(), 2u) << "a head and the one score";
        EXPECT_EQ(local->cells[1][2], "120");
    }
    EXPECT_FALSE(fs::exists(dir / OnlineGamesService::PLAYER_FILE)) << "no player is made without a server";
    Outbox after(dir / OnlineGamesService::OUTBOX_FILE);
    ASSERT_EQ(after.list().size(), 1u) << "quitting offline keeps the run";
}
