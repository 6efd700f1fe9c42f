// The game against a real online board on loopback (its own PostgreSQL, api
// and verifier): the pilot's runs are sent, verified and ranked; a run is
// downloaded and watched; a run made while the server is down waits in the
// outbox across a restart and is verified once the server is back.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/app/RunRecorder.hpp"
#include "platform/core/Files.hpp"
#include "platform/services/HttpClient.hpp"
#include "platform/services/OnlineGamesService.hpp"
#include "platform/services/Outbox.hpp"
#include "support/GameRun.hpp"
#include "support/OnlineServer.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using nlohmann::json;
using testing_support::GameRun;
using testing_support::OnlineServer;
using testing_support::runGame;
using testing_support::tempDir;
namespace fs = std::filesystem;

namespace {

// Looks the server's address up in the player file, a JSON object keyed by server address, and
// returns the token kept there. An unreadable file, text that is not JSON (parsed with exceptions
// off, so it yields a non-object) and a missing entry all give "", so callers check for an empty
// token before they use it.
std::string tokenIn(const fs::path& data, const std::string& server) {
    std::string text, why;
    if (!readRegularFile(data / OnlineGamesService::PLAYER_FILE, 1u << 16, text, why)) return "";
    json j = json::parse(text, nullptr, false);
    return j.is_object() && j.contains(server) ? j[server].value("token", "") : "";
}

// The bearer header is added only when a token is given, since the board can be read without one.
// Any status but 200 gives null, and a 200 whose body is not JSON gives a discarded value, so a
// caller tests the type before it indexes.
json getJson(const std::string& url, const std::string& token = "") {
    std::vector<std::string> headers;
    if (!token.empty()) headers.push_back("Authorization: Bearer " + token);
    HttpResponse r = httpSend({"GET", url, headers, ""});
    if (r.status != 200) return json();
    return json::parse(r.body, nullptr, false);
}

// The player's runs once none is pending any more (bounded: a verifier re-runs a run in well under a second).
json settledRuns(const std::string& server, const std::string& token, std::size_t atLeast) {
    json runs;
    // 400 tries with 25 ms of sleep after each give about 10 s of waiting, plus the time the
    // requests take.
    for (int i = 0; i < 400; ++i) {
        runs = getJson(server + "/v1/players/me/runs?limit=10", token);
        // The count matters because an empty list has nothing pending and would pass as settled
        // before the run has reached the server. The type test comes first so that a failed
        // request's null is never indexed.
        bool settled = runs.is_object() && runs["runs"].size() >= atLeast;
        // One pending run is enough to clear the flag. When the reply already failed the test
        // above, the loop goes over an empty array instead.
        for (auto& r : settled ? runs["runs"] : json::array()) settled &= r["status"] != "pending";
        if (settled) return runs["runs"];
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // Out of tries: this is the whole last reply, null or an object, and not the array of runs
    // that a settled answer gives.
    return runs;
}

// The fixed step turns the frame count into game time: 3000 frames of 0.005 s are 15 s of flight,
// 1200 are 6 s.
std::vector<std::string> pilot(const std::string& server, const std::string& seed, const std::string& frames) {
    return {"--scene", "Stage01",  "--autopilot", "--seed",   seed,  "--fixed-dt",
            "0.005",   "--frames", frames,        "--server", server};
}

}  // namespace

// Each player is a data folder of its own. Ann's folder is used first by whole game processes and
// then by a service object inside the test, and the player file in it is what makes them one
// player to the server.
TEST(OnlineBoard, ThePilotsRunsAreVerifiedRankedAndWatched) {
    OnlineServer server({.verifier = true});
    ASSERT_TRUE(server.ok()) << server.why();
    fs::path dir = tempDir("online-board");

    // The first start makes the player; the token is the user's alone.
    fs::path ann = dir / "ann";
    GameRun first = runGame({"--scene", "Splash", "--frames", "20", "--player", "Ann", "--server", server.url()}, ann);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    std::string annToken = tokenIn(ann, server.url());
    ASSERT_GE(annToken.size(), 32u) << "128 bits at least";
    struct stat st {};
    ASSERT_EQ(::stat((ann / OnlineGamesService::PLAYER_FILE).c_str(), &st), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions: read and write
    // for the owner, nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(first.output.find(annToken), std::string::npos) << "the token is never logged";

    GameRun flown = runGame(pilot(server.url(), "4", "3000"), ann);
    ASSERT_EQ(flown.exitCode, 0) << flown.output;
    int annScore = flown.dump["shared"]["UI_TextManager.presScre"].get<int>();
    ASSERT_GT(annScore, 0);
    // A refused run stays listed as well, so an empty outbox means that the server took this one.
    EXPECT_TRUE(Outbox(ann / OnlineGamesService::OUTBOX_FILE).list().empty()) << "sent before the game quit";
    json annRuns = settledRuns(server.url(), annToken, 1);
    ASSERT_EQ(annRuns.size(), 1u) << annRuns.dump();
    EXPECT_EQ(annRuns[0]["status"], "verified") << annRuns[0].dump();
    EXPECT_EQ(annRuns[0]["score"], annScore);

    // A second player, made at the first send, flies a shorter run: it ranks beside the first.
    fs::path bob = dir / "bob";
    std::vector<std::string> bobArgs = pilot(server.url(), "6", "1200");
    bobArgs.insert(bobArgs.end(), {"--player", "Bob"});
    GameRun bobs = runGame(bobArgs, bob);
    ASSERT_EQ(bobs.exitCode, 0) << bobs.output;
    int bobScore = bobs.dump["shared"]["UI_TextManager.presScre"].get<int>();
    // Bob had no earlier start as Ann did, so his token can be read only after the flight that
    // sent his run.
    std::string bobToken = tokenIn(bob, server.url());
    ASSERT_FALSE(bobToken.empty());
    ASSERT_EQ(settledRuns(server.url(), bobToken, 1).at(0)["status"], "verified");
    json board = getJson(server.url() + "/v1/boards/game?period=all&limit=10");
    ASSERT_EQ(board["entries"].size(), 2u) << board.dump();
    // The scores come out of the flights, so the expected order is worked out and not written
    // down. With 900 for Ann and 300 for Bob she is entry 0 and rank 1; with the scores swapped
    // she is entry 1 and rank 2. On a tie the test expects Ann, whose run was sent first.
    bool annFirst = annScore >= bobScore;
    EXPECT_EQ(board["entries"][annFirst ? 0 : 1]["name"], "Ann") << board.dump();
    EXPECT_EQ(board["entries"][annFirst ? 1 : 0]["name"], "Bob") << board.dump();

    // Ann's board as the game shows it, then her run downloaded and watched.
    OnlineGamesService games(server.url(), ann, "Ann");
    bool signedIn = false;
    games.signIn([&](bool ok) { signedIn = ok; });
    games.showLeaderboard();
    // The sign-in and the board are only asked for above; their results are checked once settle()
    // has returned.
    games.settle();
    EXPECT_TRUE(signedIn) << "the splash says \"Login Sucess\"";
    EXPECT_EQ(games.playerId(), annRuns[0]["playerId"].get<int64_t>()) << "the same player, not a new one";
    OnlineGamesService::Board shown = games.board();
    ASSERT_TRUE(shown.fetched) << shown.problem;
    ASSERT_EQ(shown.top.size(), 2u);
    ASSERT_TRUE(shown.rank);
    EXPECT_EQ(*shown.rank, annFirst ? 1 : 2);
    EXPECT_FALSE(shown.around.empty()) << "the players around her";
    std::string cells;
    std::optional<OverlayContent> panel = games.overlay();
    ASSERT_TRUE(panel);
    for (auto& line : panel->lines) cells += line + "\n";
    // Only the first two columns of a row are gathered, so the mark looked for below has to stand
    // in one of them or in the panel's lines.
    for (auto& row : panel->cells) cells += row[0] + " " + row[1] + "\n";
    EXPECT_NE(cells.find("You: #" + std::to_string(*shown.rank)), std::string::npos) << cells;
    EXPECT_NE(cells.find('*'), std::string::npos) << "her own rows are marked: " << cells;

    // A new name at the game over goes to the board too.
    games.setPlayerName("Annie\tB");
    games.showLeaderboard();
    games.settle();
    shown = games.board();
    ASSERT_EQ(shown.top.size(), 2u);
    // The tab has become a space. The row is the same as before, because a new name changes no
    // score.
    EXPECT_EQ(shown.top[annFirst ? 0 : 1].name, "Annie B") << "cleaned as the local board cleans it";

    int64_t runId = annRuns[0]["runId"].get<int64_t>();
    fs::path got;
    // Starts as a failure text, so a callback that is never called fails the check below just as a
    // reported problem does.
    std::string why = "never answered";
    games.download(runId, dir / "downloads", [&](const fs::path& file, const std::string& w) {
        got = file;
        why = w;
    });
    games.settle();
    ASSERT_TRUE(why.empty()) << why;
    EXPECT_EQ(got.filename(), "online-" + std::to_string(runId) + ".rsreplay");
    // The folder is listed with the function for kept runs, and the entry has to match the path
    // the download reported.
    auto listed = listKeptRuns(got.parent_path());
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [&](const KeptRun& k) { return k.file == got.string(); }))
        << "the REPLAYS screen lists the downloaded run";
    GameRun verify = runGame({"--verify", got.string()});
    EXPECT_EQ(verify.exitCode, 0) << verify.output;
    // Step and frame count are those of Ann's flight, so playback has the frames it needs to reach
    // the end of her run and the score dumped there can be compared with hers.
    GameRun watched = runGame({"--replay", got.string(), "--fixed-dt", "0.005", "--frames", "3000"});
    ASSERT_EQ(watched.exitCode, 0) << watched.output;
    EXPECT_EQ(watched.dump["shared"]["UI_TextManager.presScre"], annScore) << "watched to its end, the same score";
}

// One data folder goes through four starts of the game: server up, server down twice, server up
// again. Only the outbox file carries the run from one start to the next.
TEST(OnlineBoard, ARunMadeWhileTheServerIsDownIsVerifiedWhenItIsBack) {
    OnlineServer server({.verifier = true});
    ASSERT_TRUE(server.ok()) << server.why();
    fs::path data = tempDir("online-board-offline") / "data";
    // This start comes before the server is stopped because a player is made only with a server to
    // answer, and the token is needed at the end to ask for the runs.
    GameRun first = runGame({"--scene", "Splash", "--frames", "20", "--server", server.url()}, data);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    std::string token = tokenIn(data, server.url());
    ASSERT_FALSE(token.empty());

    server.stopApi();
    GameRun offline = runGame(pilot(server.url(), "4", "2000"), data);
    ASSERT_EQ(offline.exitCode, 0) << offline.output;
    EXPECT_EQ(offline.dump["frame"], 2000);
    ASSERT_EQ(Outbox(data / OnlineGamesService::OUTBOX_FILE).list().size(), 1u) << "it waits";
    // A restart of the game with the server still away: it still waits.
    GameRun again =
        runGame({"--scene", "Stage01", "--frames", "2", "--fixed-dt", "0.005", "--server", server.url()}, data);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    // At least one, not exactly one: this start enters Stage01 too, and the check leaves room for
    // a run of its own beside the first.
    ASSERT_GE(Outbox(data / OnlineGamesService::OUTBOX_FILE).list().size(), 1u) << "it survives the restart";

    ASSERT_TRUE(server.startApi()) << server.why();
    // Two frames with no pilot: what has to leave the outbox here was flown in the earlier starts.
    GameRun back = runGame({"--scene", "Tite_New", "--frames", "2", "--server", server.url()}, data);
    ASSERT_EQ(back.exitCode, 0) << back.output;
    EXPECT_TRUE(Outbox(data / OnlineGamesService::OUTBOX_FILE).list().empty()) << "sent once the server is back";
    json runs = settledRuns(server.url(), token, 1);
    ASSERT_FALSE(runs.empty()) << runs.dump();
    // More than one run may have arrived, so the list is searched for one that is verified and
    // also has the score of the offline flight.
    bool verified = false;
    for (auto& r : runs)
        verified |= r["status"] == "verified" && r["score"] == offline.dump["shared"]["UI_TextManager.presScre"];
    EXPECT_TRUE(verified) << runs.dump();
}
