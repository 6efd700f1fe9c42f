// Runs go in, are proved by re-running them, and come out on the boards.
#include <gtest/gtest.h>

#include "platform/input/Replay.hpp"
#include "support/OnlineServer.hpp"
#include "support/PilotReplay.hpp"

using namespace testing_support;
using nlohmann::json;

namespace {

// Reads the score recorded at the replay's end, so the expected numbers below come from the files
// flown and not from constants that each change to the game would break. A replay that cannot be
// decoded fails the test here but does not end it.
int32_t scoreOf(const std::string& bytes) {
    platform::Replay r;
    std::string why;
    EXPECT_TRUE(platform::decodeReplay(bytes, r, why)) << why;
    return r.end.score;
}

// Keeps the order of the entries, so one comparison with a list checks the ranking, the count and
// that no player is listed twice.
std::vector<std::string> names(const json& entries) {
    std::vector<std::string> out;
    for (const json& e : entries) out.push_back(e["name"]);
    return out;
}

}  // namespace

// Two pilots fly Stage01; each run is verified, ranked on the game and stage
// boards, all time and this week, and can be fetched back byte for byte.
TEST(Boards, VerifiedRunsAreRankedAndTheirReplaysServed) {
    OnlineServer s;
    ASSERT_TRUE(s.ok()) << s.why();
    ASSERT_EQ(s.get("/v1/health").body["ok"], true);
    const std::string& high = pilotReplay(2);
    const std::string& low = pilotReplay(1);
    // The order Bob, Ann expected below rests on seed 2 outscoring seed 1. Were the scores equal
    // or swapped, the ranking checks would say nothing, so the test ends here.
    ASSERT_GT(scoreOf(high), scoreOf(low)) << "the seeds were chosen for different scores";

    auto [ann, annToken] = s.newPlayer("Ann");
    auto [bob, bobToken] = s.newPlayer("Bob");
    // The lower run is sent first: with Ann ahead of Bob in the queue, only ranking by score can
    // put Bob on top.
    Reply sent = s.submit(low, annToken, "ann-1");
    ASSERT_EQ(sent.status, 202) << sent.bytes;
    EXPECT_EQ(sent.body["status"], "pending");
    const long long annRun = sent.body["runId"];
    const long long bobRun = s.submit(high, bobToken, "bob-1").body["runId"];
    EXPECT_EQ(s.get("/v1/runs/" + std::to_string(annRun)).body["status"], "pending");
    EXPECT_EQ(s.get("/v1/boards/game").body["entries"].size(), 0u) << "nothing counts before it is verified";

    // The exit status is asserted because everything after this needs both runs out of the pending
    // state.
    ASSERT_EQ(s.verifyAll(), 0);
    Reply run = s.get("/v1/runs/" + std::to_string(annRun));
    EXPECT_EQ(run.body["status"], "verified") << run.bytes;
    EXPECT_EQ(run.body["playerId"], ann);
    EXPECT_EQ(run.body["score"], scoreOf(low));
    EXPECT_EQ(run.body["frames"], 3000);
    EXPECT_TRUE(run.body["verified"].is_string());

    // Four combinations, two boards by two periods. Both runs were flown on Stage01 and verified a
    // moment ago, so each combination must give the same two entries.
    for (const std::string board : {"game", "Stage01"})
        for (const std::string period : {"all", "week"}) {
            Reply b = s.get("/v1/boards/" + board + "?period=" + period);
            SCOPED_TRACE(board + " " + period);
            ASSERT_EQ(b.status, 200) << b.bytes;
            EXPECT_EQ(b.body["board"], board);
            EXPECT_EQ(names(b.body["entries"]), (std::vector<std::string>{"Bob", "Ann"}));
            EXPECT_EQ(b.body["entries"][0]["score"], scoreOf(high));
            EXPECT_EQ(b.body["entries"][0]["runId"], bobRun);
            EXPECT_EQ(b.body["entries"][1]["rank"], 2);
            // Asked with Ann's token, the board is centred on her: she is second, and three places
            // around her reach up to Bob, so both names come back.
            Reply me = s.get("/v1/boards/" + board + "/me?period=" + period + "&around=3", annToken);
            EXPECT_EQ(me.body["rank"], 2) << me.bytes;
            EXPECT_EQ(names(me.body["entries"]), (std::vector<std::string>{"Bob", "Ann"}));
        }
    EXPECT_EQ(s.get("/v1/boards/Stage02").body["entries"].size(), 0u) << "a stage not flown has no entries";

    Reply replay = s.get("/v1/runs/" + std::to_string(bobRun) + "/replay");
    EXPECT_EQ(replay.status, 200);
    // Compared inside EXPECT_TRUE so that a mismatch prints the message and not the binary
    // contents of two replays.
    EXPECT_TRUE(replay.bytes == high) << "the replay comes back as it was sent";
    Reply mine = s.get("/v1/players/me/runs?limit=5", bobToken);
    ASSERT_EQ(mine.body["runs"].size(), 1u);
    EXPECT_EQ(mine.body["runs"][0]["runId"], bobRun);
}

// The same score twice: the earlier verified run ranks higher, and a player's
// later equal run does not take their entry's place. Removing a run gives the
// player their next best; removing a player takes them off.
TEST(Boards, TiesGoToTheEarlierRunAndRemovalsRebuildTheBoard) {
    OnlineServer s;
    ASSERT_TRUE(s.ok()) << s.why();
    const std::string& high = pilotReplay(2);
    const std::string& low = pilotReplay(1);
    auto [ann, annToken] = s.newPlayer("Ann");
    auto [cyd, cydToken] = s.newPlayer("Cyd");
    const long long annFirst = s.submit(high, annToken, "a1").body["runId"];
    // Verifying after each step fixes the order of the equal runs: Ann's first, then Cyd's, then
    // Ann's second high one further down. Sent together and verified once, they would leave the
    // tie less clearly decided.
    ASSERT_EQ(s.verifyAll(), 0);
    const long long cydRun = s.submit(high, cydToken, "c1").body["runId"];
    const long long annLow = s.submit(low, annToken, "a2").body["runId"];
    ASSERT_EQ(s.verifyAll(), 0);
    const long long annAgain = s.submit(high, annToken, "a3").body["runId"];
    ASSERT_EQ(s.verifyAll(), 0);

    // Four verified runs, three of Ann's and one of Cyd's, make two entries, since a player holds
    // one place with their best run.
    json top = s.get("/v1/boards/game").body["entries"];
    ASSERT_EQ(names(top), (std::vector<std::string>{"Ann", "Cyd"}));
    EXPECT_EQ(top[0]["runId"], annFirst) << "a tie keeps the earlier run";
    EXPECT_EQ(top[1]["runId"], cydRun);
    EXPECT_EQ(s.get("/v1/boards/game/me", cydToken).body["rank"], 2);

    // Run removals need the admin's token, not a player's.
    const std::string path = "/v1/admin/runs/" + std::to_string(annFirst);
    // A player's token is known but not enough, so 403; an empty one names nobody, so 401. Neither
    // call may remove anything, which the 204 after them shows, and the 404 after that shows the
    // run is gone.
    EXPECT_EQ(s.remove(path, annToken).status, 403);
    EXPECT_EQ(s.remove(path, "").status, 401);
    EXPECT_EQ(s.remove(path, s.adminToken()).status, 204);
    EXPECT_EQ(s.remove(path, s.adminToken()).status, 404);
    // Ann's place passes to annAgain. It equals Cyd's score but was verified later, so Cyd now
    // leads the tie and Ann drops to second.
    top = s.get("/v1/boards/game").body["entries"];
    ASSERT_EQ(names(top), (std::vector<std::string>{"Cyd", "Ann"})) << top.dump();
    EXPECT_EQ(top[1]["runId"], annAgain) << "Ann's next best, verified after Cyd's";
    // With both high runs removed only annLow is left to Ann. She stays second, this time on score
    // and not on the tie.
    s.remove("/v1/admin/runs/" + std::to_string(annAgain), s.adminToken());
    EXPECT_EQ(s.get("/v1/boards/game").body["entries"][1]["runId"], annLow);
    EXPECT_EQ(s.get("/v1/boards/game/me", annToken).body["rank"], 2);

    // Cyd leads when removed, so Ann has to move up from rank 2 to rank 1, and Cyd's run must go
    // along with the account.
    EXPECT_EQ(s.remove("/v1/admin/players/" + std::to_string(cyd), s.adminToken()).status, 204);
    EXPECT_EQ(names(s.get("/v1/boards/game").body["entries"]), (std::vector<std::string>{"Ann"}));
    EXPECT_EQ(s.get("/v1/boards/game/me", annToken).body["rank"], 1);
    EXPECT_EQ(s.post("/v1/sign-in", json::object(), cydToken).status, 401) << "a removed player's token is dead";
    EXPECT_EQ(s.get("/v1/runs/" + std::to_string(cydRun)).status, 404);
}

// Sign-in, rename and names: cleaned as the local board cleans them, and text
// that looks like SQL is only ever a name.
TEST(Players, NamesAreCleanedAndSqlStaysAName) {
    OnlineServer s;
    ASSERT_TRUE(s.ok()) << s.why();
    struct Case {
        std::string sent, kept;
    };
    // Each control character becomes one space: the tab, the newline and the escape in the second
    // case. Outer spaces are trimmed, and the third name is cut to its first 24 characters, ending
    // in "pla". An empty name becomes "Pilot".
    const Case cases[] = {
        {"  Ann  ", "Ann"},
        {"Bob\tthe\nBold\x1b[31m", "Bob the Bold [31m"},
        {"Robert'); DROP TABLE players;--", "Robert'); DROP TABLE pla"},
        {"", "Pilot"},
    };
    for (const Case& c : cases) {
        Reply made = s.post("/v1/players", {{"name", c.sent}});
        ASSERT_EQ(made.status, 201) << made.bytes;
        EXPECT_EQ(made.body["name"], c.kept);
        const std::string token = made.body["token"];
        EXPECT_EQ(token.size(), 64u);
        // Signing in again shows that the cleaned name was stored, and not only echoed in the
        // answer to the creation.
        Reply signedIn = s.post("/v1/sign-in", json::object(), token);
        EXPECT_EQ(signedIn.body["name"], c.kept);
        EXPECT_EQ(signedIn.body["id"], made.body["id"]);
    }
    auto [id, token] = s.newPlayer("x");
    // At 23 characters this one fits under the cut at 24, so it must come back whole.
    Reply renamed = s.put("/v1/players/me/name", {{"name", "'; DELETE FROM runs; --"}}, token);
    EXPECT_EQ(renamed.body["name"], "'; DELETE FROM runs; --");
    EXPECT_EQ(s.post("/v1/sign-in", json::object(), token).body["name"], "'; DELETE FROM runs; --");
    // Four cases and the player "x" make five. The count also shows that the players table
    // outlived the DROP TABLE name. It is compared as text because scalar returns text.
    EXPECT_EQ(PostgresCluster::scalar(s.db(), "SELECT count(*) FROM players"), "5");

    struct Bad {
        const char* what;
        std::string body;
        int status;
        std::string says;
    };
    // Unlike the 25th character of a name, which is quietly cut, 300 letters are refused with 413.
    const Bad bad[] = {
        {"not JSON", "{name:", 400, "JSON object"},
        {"no name", "{}", 400, "must be a string"},
        {"a number", R"({"name": 7})", 400, "must be a string"},
        {"too long", json{{"name", std::string(300, 'a')}}.dump(), 413, "at most 256"},
    };
    for (const Bad& b : bad) {
        // A plain client sends the body as raw text, which lets the first case send something that
        // is not JSON at all.
        httplib::Client c("127.0.0.1", s.port());
        auto r = c.Post("/v1/players", b.body, "application/json");
        // A result without an answer must not be dereferenced, so the test ends here before
        // r->status is read.
        ASSERT_TRUE(r) << b.what;
        EXPECT_EQ(r->status, b.status) << b.what;
        EXPECT_NE(r->body.find(b.says), std::string::npos) << b.what << ": " << r->body;
    }
}
