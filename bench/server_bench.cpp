// rotorstorm-server under load, on loopback with a throwaway cluster:
//  - 50 clients send 5,000 runs at once: none lost, none twice; submit latency;
//  - verified runs a second for one verifier (one core);
//  - a player's rank and neighbours on a board of 1,000,000 entries.
// A test program so the harness's checks count; run it by hand, not in CTest.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <set>
#include <thread>

#include <stdlib.h>

#include "support/OnlineServer.hpp"
#include "support/PilotReplay.hpp"

using namespace testing_support;
using Clock = std::chrono::steady_clock;

namespace {

// Keeps the fraction, so latencies under a millisecond don't round to zero; the tests divide by
// 1000 where they need seconds.
double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Sorts its own copy, so the caller's samples keep their order, and picks one sample without
// interpolating. With 1,000 samples and p = 0.99 the index is 990, the 991st smallest; p = 1 would
// give 1,000 and is held to 999. `v` must hold at least one sample.
double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// The harness finds the binaries as CTest would tell it.
[[maybe_unused]] const bool binariesKnown =
    ::setenv("RS_BINARY", RS_GAME_BINARY, 0) == 0 && ::setenv("RS_SERVER", RS_SERVER_BINARY, 0) == 0;

// 64 threads outnumber the 50 clients, and both rates lie far above what a test here sends, so the
// figures show the server's work and not its limits.
const std::vector<std::string> WIDE_OPEN = {"--threads", "64", "--player-rate", "1000000", "--address-rate", "1000000"};

}  // namespace

TEST(ServerBench, FiftyClientsSendFiveThousandRuns) {
    constexpr int CLIENTS = 50, RUNS = 100;
    OnlineServer s({.apiArgs = WIDE_OPEN});
    ASSERT_TRUE(s.ok()) << s.why();
    std::vector<std::string> tokens;
    for (int c = 0; c < CLIENTS; ++c) tokens.push_back(s.newPlayer("Load" + std::to_string(c)).second);
    const std::string& replay = pilotReplay(1);
    // One slot per client, sized before the threads start: each thread writes only its own, so no
    // lock is needed. Only `resent` is written by them all, hence atomic.
    std::vector<std::vector<double>> latency(CLIENTS);
    std::vector<std::vector<long long>> ids(CLIENTS);
    std::atomic<int> resent{0};
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < CLIENTS; ++c)
        threads.emplace_back([&, c] {
            OnlineServer::Client client(s.port());
            for (int r = 0; r < RUNS; ++r) {
                auto t0 = Clock::now();
                // All clients use the same keys, "load-0" to "load-99", so the 5,000 distinct runs
                // expected below also need a key to count per player, not across the server.
                Reply a = client.submit(replay, tokens[c], "load-" + std::to_string(r));
                // No answer: sent again under the same key, as the game's outbox does.
                for (int retry = 0; a.status == 0 && retry < 3; ++retry) {
                    ++resent;
                    a = client.submit(replay, tokens[c], "load-" + std::to_string(r));
                }
                // Covers the retries after no answer, but not the deliberate resend below, which
                // comes after it.
                latency[c].push_back(ms(Clock::now() - t0));
                // A refusal is kept as its negated status (429 as -429) and a run never answered
                // as 0, so the check for ids above 0 fails on either and prints which it was.
                ids[c].push_back(a.status == 202 ? a.body["runId"].get<long long>() : -a.status);
                // Every tenth run is sent again, as a client whose answer was lost would.
                if (r % 10 == 0) {
                    // Runs 0, 10, ... 90 of each client, 500 in all. They lengthen the total time,
                    // though the printed rate counts the 5,000 runs only.
                    Reply again = client.submit(replay, tokens[c], "load-" + std::to_string(r));
                    EXPECT_EQ(again.body["runId"], ids[c].back());
                }
            }
        });
    for (std::thread& t : threads) t.join();
    const double seconds = ms(Clock::now() - start) / 1000;
    std::vector<double> all;
    std::set<long long> distinct;
    for (int c = 0; c < CLIENTS; ++c) {
        all.insert(all.end(), latency[c].begin(), latency[c].end());
        for (long long id : ids[c]) {
            EXPECT_GT(id, 0);
            distinct.insert(id);
        }
    }
    // Fewer ids than runs means two submissions were given the same run; the row count below
    // catches the opposite, a resend stored as a second run.
    EXPECT_EQ(distinct.size(), std::size_t{CLIENTS * RUNS});
    EXPECT_EQ(PostgresCluster::scalar(s.db(), "SELECT count(*) FROM runs"), std::to_string(CLIENTS * RUNS));
    std::printf(
        "submit: %d clients, %d runs (+%d resends, +%d after no answer) in %.2f s = %.0f runs/s; "
        "latency p50 %.2f ms, p99 %.2f ms\n",
        CLIENTS, CLIENTS * RUNS, CLIENTS * RUNS / 10, resent.load(), seconds, CLIENTS * RUNS / seconds,
        percentile(all, 0.5), percentile(all, 0.99));
}

TEST(ServerBench, VerifiedRunsPerSecondOnOneCore) {
    constexpr int RUNS = 200;
    OnlineServer s({.apiArgs = WIDE_OPEN});
    ASSERT_TRUE(s.ok()) << s.why();
    auto [id, token] = s.newPlayer("Ann");
    // Three replays take turns (r = 0, 1, 2, 3 sends 1, 2, 3, 1), each under a new key so that a
    // repeated replay is still a new run. All are in before the clock starts, which leaves only
    // verification timed.
    for (int r = 0; r < RUNS; ++r) ASSERT_EQ(s.submit(pilotReplay(1 + r % 3), token, std::to_string(r)).status, 202);
    const auto start = Clock::now();
    ASSERT_EQ(s.verifyAll(), 0);
    const double seconds = ms(Clock::now() - start) / 1000;
    // The rate below divides by every run, so it holds only if all of them ended as verified.
    EXPECT_EQ(PostgresCluster::scalar(s.db(), "SELECT count(*) FROM runs WHERE status = 'verified'"),
              std::to_string(RUNS));
    std::printf(
        "verify: %d runs of 3000 frames (15 s of Stage01) in %.2f s on one verifier = %.1f runs/s, %.0f frames/s\n",
        RUNS, seconds, RUNS / seconds, RUNS * 3000 / seconds);
}

TEST(ServerBench, RankOnAMillionEntryBoard) {
    constexpr int ENTRIES = 1'000'000, LOOKUPS = 1000;
    OnlineServer s({.apiArgs = WIDE_OPEN});
    ASSERT_TRUE(s.ok()) << s.why();
    auto t0 = Clock::now();
    // A bulk load, as an import would be: the per-score counts are built once
    // at the end instead of row by row (one statement updating the same count
    // a million times would only measure PostgreSQL's row versions).
    PostgresCluster::execute(s.db(), "ALTER TABLE best DISABLE TRIGGER best_counted");
    // Players whose tokens are known: md5(i) twice over is 64 hex digits.
    PostgresCluster::scalar(s.db(), R"SQL(
        WITH p AS (
          INSERT INTO players (id, name, token_hash)
          SELECT i, 'P' || i, sha256(convert_to(md5(i::text) || md5((i + 1)::text), 'UTF8'))
          FROM generate_series(1, )SQL" +
                                        std::to_string(ENTRIES) + R"SQL() i RETURNING id),
        r AS (
          INSERT INTO runs (id, player_id, idem_key, replay, status, score, stages, frames, verified)
          SELECT id, id, 'k', '\x00', 'verified', (id * 7919) % 100000, 1, 3000,
                 now() - make_interval(secs => id % 86400)
          FROM p RETURNING id, player_id, score, stages, verified),
        b AS (
          INSERT INTO best (board, player_id, run_id, score, stages, verified)
          SELECT 'game', player_id, id, score, stages, verified FROM r RETURNING 1)
        SELECT count(*) FROM b)SQL");
    // 7919 shares no factor with 100,000, so the million ids hit each score from 0 to 99,999
    // exactly ten times: 100,000 rows here, each counting 10.
    PostgresCluster::execute(s.db(), "INSERT INTO score_counts SELECT board, score, count(*) FROM best GROUP BY 1, 2");
    // A span is 1,024 scores wide: score 7919 falls in span 7 and 99,999 in span 97, which makes
    // 98 rows.
    PostgresCluster::execute(s.db(),
                             "INSERT INTO span_counts SELECT board, score >> 10, count(*) FROM best GROUP BY 1, 2");
    PostgresCluster::execute(s.db(), "ALTER TABLE best ENABLE TRIGGER best_counted");
    // The load wrote its ids itself, which doesn't advance the sequences; from here the next id
    // drawn is 1,000,001 and not one already taken.
    PostgresCluster::scalar(s.db(), "SELECT setval('players_id_seq', " + std::to_string(ENTRIES) + ")");
    PostgresCluster::scalar(s.db(), "SELECT setval('runs_id_seq', " + std::to_string(ENTRIES) + ")");
    // Gives the planner statistics on the freshly filled tables, so the lookups don't depend on
    // when autovacuum gets to them.
    PostgresCluster::execute(s.db(), "VACUUM ANALYZE");
    std::printf("board: %d entries filled in %.1f s\n", ENTRIES, ms(Clock::now() - t0) / 1000);
    ASSERT_EQ(PostgresCluster::scalar(s.db(), "SELECT count(*) FROM best"), std::to_string(ENTRIES));

    std::mt19937 random(29);
    std::uniform_int_distribution<int> pick(1, ENTRIES);
    httplib::Client c("127.0.0.1", s.port());
    std::vector<double> rank, top;
    for (int i = 0; i < LOOKUPS; ++i) {
        int p = pick(random);
        // Must match the formula the load hashed: player 7's token is md5('7') followed by
        // md5('8'). It is fetched before the clock starts, so this query isn't part of the
        // latency.
        std::string token = PostgresCluster::scalar(
            s.db(), "SELECT md5('" + std::to_string(p) + "') || md5('" + std::to_string(p + 1) + "')");
        auto t = Clock::now();
        auto r = c.Get("/v1/boards/game/me?around=5", {{"Authorization", "Bearer " + token}});
        rank.push_back(ms(Clock::now() - t));
        ASSERT_TRUE(r && r->status == 200) << (r ? r->body : "no answer");
        t = Clock::now();
        auto b = c.Get("/v1/boards/game?limit=10");
        top.push_back(ms(Clock::now() - t));
        ASSERT_TRUE(b && b->status == 200);
    }
    std::printf(
        "board of %d: rank and 5 either side p50 %.2f ms, p99 %.2f ms; top 10 p50 %.2f ms, p99 %.2f ms (%d lookups)\n",
        ENTRIES, percentile(rank, 0.5), percentile(rank, 0.99), percentile(top, 0.5), percentile(top, 0.99), LOOKUPS);
    // Of the 1,000 lookups, the nine slowest may exceed the limit. The top 10 times are only
    // printed.
    EXPECT_LT(percentile(rank, 0.99), 20.0);
}
