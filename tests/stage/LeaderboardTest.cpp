/*
 * Follows a score from the shared postScore flag to the stored best and to the recorded
 * leaderboard reports. A splash instance signs in; other instances only publish their board name,
 * then poll the flag, lower it, update the best score and report if the player is signed in. The
 * games service is a recording fake, so calls, reports and log lines can be compared exactly.
 * Sign-in results and stored bests are set before the scene loads.
 */
#include <gtest/gtest.h>

#include "platform/settings/Prefs.hpp"
#include "platform/widgets/Button.hpp"
#include "stage/StageScene.hpp"
#include "state/PrefKeys.hpp"

namespace {

using namespace stage_tests;
using testing_support::fixture;
using testing_support::TestWorld;
using L = state::Leaderboard_GoogleState;
using Lines = std::vector<std::string>;

// With a count above 1 the instances are named board0, board1 and so on and share one board name,
// which lets a test have two of them compete for the same flag.
std::string boardScene(const std::string& board, bool splash, int count = 1) {
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        objects.push_back(
            {{"id", "board" + std::to_string(i)},
             {"components", {{{"type", "Leaderboard_Google"}, {"leaderBoard", board}, {"isSplashScreen", splash}}}}});
    return nlohmann::json{{"objects", objects}}.dump();
}

struct SignInCase {
    bool succeeds;
    const char* line;
};
void PrintTo(const SignInCase& c, std::ostream* os) { *os << c.line; }
class SignIn : public ::testing::TestWithParam<SignInCase> {};

TEST_P(SignIn, SplashInstanceSignsInAndLogsTheOutcome) {
    TestWorld tw{{fixture("stage")}};
    // Has to be chosen before the frames run, because the splash instance signs in by itself once
    // the scene starts.
    tw.games.signInSucceeds = GetParam().succeeds;
    tw.loadJson(boardScene("CgkI_top", true));
    tw.run(2);
    EXPECT_EQ(tw.games.calls, (Lines{"configure", "initialise", "activate", "signIn"}));
    EXPECT_EQ(tw.log.lines(), Lines{GetParam().line});
    EXPECT_EQ(L::thisLeaderBoard, "CgkI_top");
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SignIn,
                         ::testing::Values(SignInCase{true, "Login Sucess"}, SignInCase{false, "Login failed"}),
                         [](const auto& info) { return std::string(info.param.succeeds ? "Succeeds" : "Fails"); });

TEST(Leaderboard, OtherInstancesOnlySetTheIdentifierEvenWhenEmpty) {
    TestWorld tw{{fixture("stage")}};
    // A previous name makes the check meaningful: the empty string must replace it rather than be
    // skipped.
    L::thisLeaderBoard = "old";
    tw.loadJson(boardScene("", false));
    tw.run(1);
    EXPECT_TRUE(tw.games.calls.empty());
    EXPECT_TRUE(tw.log.lines().empty());
    EXPECT_EQ(L::thisLeaderBoard, "");
}

TEST(Leaderboard, APlayersOwnStageReportsToItsBoardAndKeepsTheGamesBest) {
    for (bool keeps : {true, false}) {
        SCOPED_TRACE(keeps ? "a shipped stage" : "a player's own stage");
        // A new world for each pass, so the second pass also expects exactly one report.
        TestWorld tw{{fixture("stage")}};
        tw.games.signedIn = true;
        tw.prefs.set(state::TOP_SCORE, 100);
        nlohmann::json scene = nlohmann::json::parse(boardScene("custom_Mine", false));
        // The other tests leave keepsBest out and still see the best score stored, so keeping it
        // is the default. With false the stored 100 stays although 500 is reported.
        scene["objects"][0]["components"][0]["keepsBest"] = keeps;
        tw.loadJson(scene.dump());
        tw.run(1);
        state::UI_TextManagerState::presScre = 500;
        L::postScore = true;
        tw.run(1);
        EXPECT_EQ(tw.prefs.get(state::TOP_SCORE), keeps ? 500 : 100);
        ASSERT_EQ(tw.games.reports.size(), 1u);
        EXPECT_EQ(tw.games.reports[0].leaderboard, "custom_Mine");
    }
}

struct PostCase {
    const char* name;
    bool signedIn;
    int best, score;
    int bestAfter;
};
void PrintTo(const PostCase& c, std::ostream* os) { *os << c.name; }
class PostScore : public ::testing::TestWithParam<PostCase> {};

TEST_P(PostScore, StoresTheBestAndReportsOnlyWhenSignedIn) {
    const PostCase& c = GetParam();
    TestWorld tw{{fixture("stage")}};
    // Set directly on the fake, since a non-splash instance does not sign in.
    tw.games.signedIn = c.signedIn;
    tw.prefs.set(state::TOP_SCORE, c.best);
    tw.loadJson(boardScene("board", false));
    tw.run(1);
    state::UI_TextManagerState::presScre = c.score;
    L::postScore = true;
    tw.run(1);
    EXPECT_FALSE(L::postScore);
    EXPECT_EQ(tw.prefs.get(state::TOP_SCORE), c.bestAfter);
    if (c.signedIn) {
        ASSERT_EQ(tw.games.reports.size(), 1u);
        EXPECT_EQ(tw.games.reports[0].score, c.score);
        EXPECT_EQ(tw.games.reports[0].leaderboard, "board");
        // A successful report logs one empty line; without sign-in nothing is logged at all.
        EXPECT_EQ(tw.log.lines(), Lines{""});
    } else {
        EXPECT_TRUE(tw.games.reports.empty());
        EXPECT_TRUE(tw.log.lines().empty());
    }
    tw.run(3);
    EXPECT_EQ(tw.games.reports.size(), c.signedIn ? 1u : 0u) << "one report per flag";
}

// Storing and reporting are independent. A score of 10 against a best of 20 is reported but not
// stored, while 50 against 20 is stored even when nobody is signed in.
INSTANTIATE_TEST_SUITE_P(Table, PostScore,
                         ::testing::Values(PostCase{"SignedInNewBest", true, 20, 50, 50},
                                           PostCase{"SignedInNoNewBest", true, 20, 10, 20},
                                           PostCase{"NotSignedInNewBest", false, 20, 50, 50},
                                           PostCase{"NotSignedInEqual", false, 50, 50, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Leaderboard, FlagWaitsForAPollerAndTheFirstPollerTakesIt) {
    TestWorld tw{{fixture("stage")}};
    tw.games.signedIn = true;
    L::postScore = true;
    tw.loadJson(R"({"objects": [ { "id": "nothing" } ]})");
    // The flag is static and has no timeout, so it outlasts these frames and the scene load that
    // follows.
    tw.run(3);
    EXPECT_TRUE(L::postScore);
    // Two boards poll in the same frame. Whichever runs first lowers the flag, so the other finds
    // nothing to do and only one report goes out.
    tw.loadJson(boardScene("board", false, 2));
    tw.run(1);
    EXPECT_FALSE(L::postScore);
    EXPECT_EQ(tw.games.reports.size(), 1u);
}

TEST(Leaderboard, ClearThenGameOverInALaterStageReportsTwice) {
    TestWorld tw{{fixture("stage")}};
    tw.games.signedIn = true;
    nlohmann::json board = nlohmann::json::parse(boardScene("board", false))["objects"];
    tw.loadJson(stageScene({.extra = board}));
    tw.runFor(0.2);
    state::UI_TextManagerState::presScre = 30;
    // Clearing the stage raises postScore by itself; the test does not touch that flag here.
    state::AppManagerState::StgClr = true;
    tw.run(2);
    // One life left, so the single death below ends the game and triggers the second report. The
    // scene is loaded with isFstStg false so that this count is kept.
    state::AppManagerState::STA_lfeCnt = 1;
    // The board is passed again because a load replaces the scene's objects.
    tw.loadJson(stageScene({.isFstStg = false, .extra = board}));
    tw.runFor(0.2);
    state::UI_TextManagerState::presScre = 45;
    killCraft(tw);
    tw.run(2);
    ASSERT_EQ(tw.games.reports.size(), 2u);
    EXPECT_EQ(tw.games.reports[0].score, 30);
    EXPECT_EQ(tw.games.reports[1].score, 45);
    EXPECT_EQ(tw.log.lines(), (Lines{"", ""}));
}

TEST(Leaderboard, ShowsTheScreenAlsoWhenNotSignedIn) {
    TestWorld tw{{fixture("stage")}};
    tw.loadJson(R"({"objects": [
      { "id": "board", "components": [ { "type": "Leaderboard_Google", "leaderBoard": "b" } ] },
      { "id": "button", "components": [ { "type": "Button",
          "onClick": [ { "target": "#board", "call": "Leaderboard_Google.OnShowLeaderBoard" } ] } ] } ]})");
    tw.run(1);
    // click() runs the bound call at once, so no frame is needed before checking the result.
    byId(tw, "button").get<platform::Button>()->click();
    EXPECT_EQ(tw.games.leaderboardShown, 1);
}

}  // namespace
