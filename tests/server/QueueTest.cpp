// The queue under many hands: resends and racing clients make one run each,
// and verifiers side by side take each run once.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <set>
#include <thread>

#include "support/OnlineServer.hpp"
#include "support/PilotReplay.hpp"

using namespace testing_support;

// Every run is sent twice at once by two clients (a retry racing its first
// try): each key gets one run id, the same in both answers.
TEST(Queue, ResendsRacingEachOtherMakeOneRunEach) {
    OnlineServer s({.apiArgs = {"--player-rate", "100000", "--address-rate", "100000"}});
    ASSERT_TRUE(s.ok()) << s.why();
    constexpr int PLAYERS = 6, RUNS = 15;
    std::vector<std::string> tokens;
    for (int p = 0; p < PLAYERS; ++p) tokens.push_back(s.newPlayer("P" + std::to_string(p)).second);
    const std::string& replay = pilotReplay(1);
    std::vector<std::vector<long long>> ids(PLAYERS * 2, std::vector<long long>(RUNS));
    std::vector<std::thread> clients;
    for (int c = 0; c < PLAYERS * 2; ++c)
        clients.emplace_back([&, c] {
            OnlineServer::Client client(s.port());
            for (int r = 0; r < RUNS; ++r) {
                Reply answer = client.submit(replay, tokens[c / 2], "run-" + std::to_string(r));
                ids[c][r] = answer.status == 202 ? answer.body["runId"].get<long long>() : -answer.status;
            }
        });
    for (std::thread& t : clients) t.join();
    std::set<long long> distinct;
    for (int c = 0; c < PLAYERS * 2; c += 2)
        for (int r = 0; r < RUNS; ++r) {
            EXPECT_GT(ids[c][r], 0);
            EXPECT_EQ(ids[c][r], ids[c + 1][r]) << "client " << c << " run " << r;
            distinct.insert(ids[c][r]);
        }
    EXPECT_EQ(distinct.size(), std::size_t{PLAYERS * RUNS});
    EXPECT_EQ(PostgresCluster::scalar(s.db(), "SELECT count(*) FROM runs"), std::to_string(PLAYERS * RUNS));
}

// Three verifiers empty one queue between them: every run verified, each
// by one of them (a second verdict on a run would break its board entry's key).
TEST(Queue, VerifiersSideBySideTakeEachRunOnce) {
    OnlineServer s({.apiArgs = {"--player-rate", "1000"}});
    ASSERT_TRUE(s.ok()) << s.why();
    auto [id, token] = s.newPlayer("Ann");
    constexpr int RUNS = 12;
    for (int r = 0; r < RUNS; ++r) ASSERT_EQ(s.submit(pilotReplay(1 + r % 3), token, std::to_string(r)).status, 202);
    {
        ChildProcess a(s.verifierArgs(), {}), b(s.verifierArgs(), {}), c(s.verifierArgs(), {});
        EXPECT_EQ(a.wait(), 0);
        EXPECT_EQ(b.wait(), 0);
        EXPECT_EQ(c.wait(), 0);
    }
    EXPECT_EQ(PostgresCluster::scalar(s.db(), "SELECT count(*) FROM runs WHERE status = 'verified'"),
              std::to_string(RUNS));
    EXPECT_EQ(PostgresCluster::scalar(s.db(), "SELECT count(*) FROM entries WHERE board = 'game'"),
              std::to_string(RUNS));
    EXPECT_EQ(s.get("/v1/boards/game").body["entries"].size(), 1u) << "one player, one entry: the best of the twelve";
    EXPECT_EQ(s.get("/v1/boards/game").body["entries"][0]["score"], 47);
}

// A run held by a verifier is skipped by the others, not waited for; when
// that verifier dies mid-run (its connection gone), the run is back in the
// queue and the next verifier proves it.
TEST(Queue, ARunHeldByADeadVerifierGoesBackToTheQueue) {
    OnlineServer s;
    ASSERT_TRUE(s.ok()) << s.why();
    auto [id, token] = s.newPlayer("Ann");
    const long long held = s.submit(pilotReplay(1), token, "held").body["runId"];
    const long long free = s.submit(pilotReplay(2), token, "free").body["runId"];
    // Claimed as a verifier claims it, and then never answered.
    PGconn* stuck = PQconnectdb(s.db().c_str());
    ASSERT_EQ(PQstatus(stuck), CONNECTION_OK);
    PQclear(PQexec(stuck, "BEGIN"));
    PGresult* lock = PQexec(stuck, ("SELECT id FROM runs WHERE id = " + std::to_string(held) + " FOR UPDATE").c_str());
    ASSERT_EQ(PQresultStatus(lock), PGRES_TUPLES_OK);
    PQclear(lock);

    ASSERT_EQ(s.verifyAll(), 0) << "the held run is skipped, not waited for";
    EXPECT_EQ(s.get("/v1/runs/" + std::to_string(held)).body["status"], "pending");
    EXPECT_EQ(s.get("/v1/runs/" + std::to_string(free)).body["status"], "verified");

    PQfinish(stuck);
    ASSERT_EQ(s.verifyAll(), 0);
    EXPECT_EQ(s.get("/v1/runs/" + std::to_string(held)).body["status"], "verified");
}
