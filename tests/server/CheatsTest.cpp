// What a cheater or a broken client sends: refused at the door with 400/401/
// 413/429 and a reason, or re-run and rejected with the reason its player sees.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>

#include "platform/input/KeyNames.hpp"
#include "platform/input/Replay.hpp"
#include "support/OnlineServer.hpp"
#include "support/PilotReplay.hpp"

using namespace testing_support;
using nlohmann::json;
using platform::Replay;

namespace {

// The cheats below edit this decoded form and encode it again, so each one is a well-formed replay
// that differs only in what was edited.
Replay decoded(const std::string& bytes) {
    Replay r;
    std::string why;
    EXPECT_TRUE(platform::decodeReplay(bytes, r, why)) << why;
    return r;
}

// One request written by hand, for a header no client library sends.
std::string rawRequest(int port, const std::string& request) {
    // Gives back everything the server sent, headers included, or an empty string when the
    // connection or the full write failed.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<uint16_t>(port));
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 &&
        ::write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
        char buf[4096];
        // Reads until the server closes the connection, so the request has to ask for "Connection:
        // close"; on a connection kept alive this loop would go on waiting.
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) answer.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return answer;
}

}  // namespace

// Every edit of a real run is re-run and rejected with what gave it away; a
// replay of another game is refused as such, not called a cheat.
TEST(Cheats, EditedRunsAreRejectedWithTheirReason) {
    OnlineServer s;
    ASSERT_TRUE(s.ok()) << s.why();
    // Decoded once and never edited itself: each case changes its own copy, so edits do not add
    // up.
    const Replay played = decoded(pilotReplay(1));
    struct Case {
        const char* what;
        std::function<void(Replay&)> edit;
        std::string reason;
    };
    // The honest run scores 37, and 37 + 500 gives the 537 in the first reason; a change to the
    // game that alters this run's score needs that text changed too. The content hash has its
    // lowest bit flipped, which makes it differ whatever its value. Reasons are matched as parts
    // of the full text, so the varying rest, such as the frame number, may be left out.
    const Case cases[] = {
        {"the score edited", [](Replay& r) { r.end.score += 500; }, "the final score: recorded 537, re-run 37"},
        {"a climb key pressed that was never pressed",
         [](Replay& r) {
             platform::InputEvent e;
             // Halfway into a run of 3000 frames, so there is plenty of flight left in which the
             // extra key can change the outcome.
             e.frame = 1500;
             e.key = *platform::physKeyFromName("q");
             r.events.push_back(e);
             // The new event was added at the end, after later frames. Sorting by frame moves it
             // to its place, and the stable sort keeps events of the same frame in the order they
             // were recorded.
             std::stable_sort(r.events.begin(), r.events.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
         },
         "does not verify: frame "},
        {"another game version", [](Replay& r) { r.gameVersion = "9.9.9"; },
         "not re-run here: made by Rotorstorm 9.9.9"},
        {"other scene files", [](Replay& r) { r.contentHash ^= 1; }, "not re-run here: "},
        {"a run still in progress", [](Replay& r) { r.end.complete = false; }, "not a finished run"},
    };
    auto [ann, token] = s.newPlayer("Ann");
    std::vector<long long> ids;
    for (const Case& c : cases) {
        Replay r = played;
        c.edit(r);
        // The number of ids so far makes the keys "edit-0", "edit-1" and so on. They have to
        // differ, or a later case could be answered as a resend of an earlier one.
        Reply sent = s.submit(platform::encodeReplay(r), token, "edit-" + std::to_string(ids.size()));
        // Even an edited run is taken with 202, since it decodes well; only the re-run can tell.
        ASSERT_EQ(sent.status, 202) << c.what << ": " << sent.bytes;
        ids.push_back(sent.body["runId"]);
    }
    // Rejecting a run is a normal result for the verifier, so it still exits with 0.
    ASSERT_EQ(s.verifyAll(), 0);
    json mine = s.get("/v1/players/me/runs?limit=100", token).body["runs"];
    // Rejected runs stay in the player's own list, which is where they learn of them.
    ASSERT_EQ(mine.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        json run = s.get("/v1/runs/" + std::to_string(ids[i])).body;
        EXPECT_EQ(run["status"], "rejected") << cases[i].what;
        EXPECT_NE(run["reason"].get<std::string>().find(cases[i].reason), std::string::npos)
            << cases[i].what << ": " << run["reason"];
        EXPECT_EQ(s.get("/v1/runs/" + std::to_string(ids[i]) + "/replay").status, 404)
            << "only verified runs are served";
    }
    EXPECT_EQ(s.get("/v1/boards/game").body["entries"].size(), 0u);
    // A player without a verified run has a null rank, not 0 or a place at the bottom.
    EXPECT_EQ(s.get("/v1/boards/game/me", token).body["rank"], nullptr);
}

// A run longer than a verifier takes is rejected unplayed.
TEST(Cheats, AVerifierReRunsNoMoreThanItsFrameCap) {
    OnlineServer s;
    ASSERT_TRUE(s.ok()) << s.why();
    auto [ann, token] = s.newPlayer("Ann");
    const long long id = s.submit(pilotReplay(1), token, "k").body["runId"];
    // The run has 3000 frames, so a cap of 2000 turns it down, though the same replay passes with
    // the default cap.
    ASSERT_EQ(s.verifyAll({"--max-frames", "2000"}), 0);
    json run = s.get("/v1/runs/" + std::to_string(id)).body;
    EXPECT_EQ(run["status"], "rejected");
    EXPECT_EQ(run["reason"], "3000 frames: longer than the 2000 re-run");
}

// Refused before anything is stored, each with a status and reason.
TEST(Cheats, BadSubmissionsAreRefusedAtTheDoor) {
    OnlineServer s;
    ASSERT_TRUE(s.ok()) << s.why();
    auto [ann, token] = s.newPlayer("Ann");
    Replay tooLong = decoded(pilotReplay(1));
    tooLong.fixedDt = 0.005;
    // One frame more than the 2880000 allowed, the smallest count that must be refused. The
    // encoded replay also has to stay under the body limit of 16777216 bytes checked below, or
    // that refusal would come first with another reason.
    tooLong.deltaTicks.assign(2'880'001, 0);
    tooLong.events.clear();
    tooLong.marks.clear();
    // Changes the last of the token's 64 characters, to '1' if it was '0' and otherwise to '0'. It
    // always differs yet keeps its length, so its form alone does not give it away.
    const std::string forged = token.substr(0, 63) + (token[63] == '0' ? "1" : "0");
    struct Case {
        const char* what;
        std::string body, token, key;
        int status;
        std::string says;
    };
    // Each case has one thing wrong and the rest valid, so the answer can only be about that. A
    // missing token and an unknown one both give 401 but with different texts.
    const Case cases[] = {
        {"garbage", "RSREPLAY and then nothing that reads", token, "g", 400, "not a replay: "},
        {"empty", "", token, "e", 400, "not a replay: "},
        {"an hour and more of frames", platform::encodeReplay(tooLong), token, "l", 413,
         "the replay has 2880001 frames; at most 2880000"},
        {"no idempotency key", pilotReplay(1), token, "", 400, "Idempotency-Key"},
        {"no token", pilotReplay(1), "", "n", 401, "Bearer"},
        {"a forged token", pilotReplay(1), forged, "f", 401, "not one of ours"},
        {"not even a token", pilotReplay(1), "' OR 1=1 --", "s", 401, "not one of ours"},
    };
    for (const Case& c : cases) {
        Reply r = s.submit(c.body, c.token, c.key);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.bytes;
        // An answer without an "error" field reads as an empty string here and fails the check,
        // where indexing the field would throw.
        EXPECT_NE(r.body.value("error", "").find(c.says), std::string::npos) << c.what << ": " << r.bytes;
    }
    // A body of a billion frames' bytes is refused from its length alone.
    std::string answer =
        rawRequest(s.port(), "POST /v1/runs HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
                                 "\r\nIdempotency-Key: big\r\nContent-Length: 1000000000\r\n"
                                 "Connection: close\r\n\r\nRSREPLAY");
    // The header promises 1000000000 bytes but only 8 are sent. An answer at all shows that the
    // server did not wait for the rest.
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 413")) << answer.substr(0, 200);
    EXPECT_NE(answer.find("larger than 16777216 bytes"), std::string::npos) << answer;
    // Covers all the refusals above at once: none of them left a row behind.
    EXPECT_EQ(PostgresCluster::scalar(s.db(), "SELECT count(*) FROM runs"), "0");
}

// One player's token acts only as that player.
TEST(Cheats, ATokenActsOnlyAsItsPlayer) {
    OnlineServer s;
    ASSERT_TRUE(s.ok()) << s.why();
    auto [ann, annToken] = s.newPlayer("Ann");
    auto [bob, bobToken] = s.newPlayer("Bob");
    // Both players send the same bytes under the same key. If keys were shared between players,
    // Bob would be handed Ann's run and have none of his own.
    s.submit(pilotReplay(1), annToken, "same-key");
    Reply bobs = s.submit(pilotReplay(1), bobToken, "same-key");
    ASSERT_EQ(bobs.status, 202);
    ASSERT_EQ(s.verifyAll(), 0);
    json runs = s.get("/v1/players/me/runs", bobToken).body["runs"];
    ASSERT_EQ(runs.size(), 1u) << "another player's key is no resend of Bob's";
    EXPECT_EQ(runs[0]["playerId"], bob);
    EXPECT_EQ(s.post("/v1/sign-in", json::object(), bobToken).body["id"], bob);
    s.put("/v1/players/me/name", {{"name", "Bobby"}}, bobToken);
    EXPECT_EQ(s.post("/v1/sign-in", json::object(), annToken).body["name"], "Ann");
    // A refused removal must also change nothing, so Ann's run still counts and the board below
    // has two entries.
    EXPECT_EQ(s.remove("/v1/admin/players/" + std::to_string(ann), bobToken).status, 403);
    EXPECT_EQ(s.get("/v1/boards/game").body["entries"].size(), 2u);
}

// Past its limit an address or a player is told 429 and when to come back;
// a resend of a run already taken is still answered.
TEST(Limits, RatesPerAddressAndPerPlayer) {
    {
        // Two new runs use up the limit of 2, so the third gets 429. Key "2" sent again is the run
        // already taken and is answered even then.
        OnlineServer s({.apiArgs = {"--player-rate", "2"}});
        ASSERT_TRUE(s.ok()) << s.why();
        auto [ann, token] = s.newPlayer("Ann");
        EXPECT_EQ(s.submit(pilotReplay(1), token, "1").status, 202);
        EXPECT_EQ(s.submit(pilotReplay(1), token, "2").status, 202);
        Reply third = s.submit(pilotReplay(1), token, "3");
        EXPECT_EQ(third.status, 429);
        // A missing header counts as "0", which fails the comparison; std::stoi would throw on an
        // empty string.
        EXPECT_GE(std::stoi(third.retryAfter.empty() ? "0" : third.retryAfter), 1);
        EXPECT_EQ(s.submit(pilotReplay(1), token, "2").status, 202) << "a resend costs nothing";
        auto [bob, bobToken] = s.newPlayer("Bob");
        EXPECT_EQ(s.submit(pilotReplay(1), bobToken, "1").status, 202) << "another player has limits of his own";
    }
    {
        // A new server in its own scope, started after the first has gone. The loop's three
        // requests use up the limit of 3, and the fourth is over it.
        OnlineServer s({.apiArgs = {"--address-rate", "3"}});
        ASSERT_TRUE(s.ok()) << s.why();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(s.get("/v1/health").status, 200);
        Reply over = s.get("/v1/health");
        EXPECT_EQ(over.status, 429);
        EXPECT_EQ(over.body["error"], "too many requests from this address");
        EXPECT_FALSE(over.retryAfter.empty());
    }
}
