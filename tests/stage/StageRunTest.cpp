// The fixture stage with every stage-flow component on it, against the
// recording ad and games-service fakes.
#include <gtest/gtest.h>

#include "platform/input/Input.hpp"
#include "platform/services/AppConfig.hpp"
#include "platform/settings/Prefs.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Slider.hpp"
#include "stage/StageScene.hpp"
#include "state/PrefKeys.hpp"

namespace {

using namespace stage_tests;
using testing_support::fixture;
using testing_support::TestWorld;
using A = state::AppManagerState;
using Lines = std::vector<std::string>;

// Starts from the real StageRun scene with the app's own configuration. A failed ASSERT in SetUp
// keeps the test body from running on a half-loaded stage.
struct StageRun : ::testing::Test {
    TestWorld tw{{fixture("stage")}};
    void SetUp() override {
        // The shipped configuration, as the app reads it.
        platform::LoadErrors configErrors;
        // Set before the scene loads, because the ad service is initialised from it when the stage
        // starts.
        tw.config = platform::AppConfig::load({tw.assets->find("", "config", ".json").value()}, configErrors);
        ASSERT_TRUE(configErrors.empty()) << platform::describe(configErrors);
        auto errors = tw->loadSceneNow("StageRun");
        ASSERT_TRUE(errors.empty()) << platform::describe(errors);
        // The craft is not in play right after loading; this wait brings it in, and the tests
        // count on it.
        tw.runFor(0.2);
    }
    float slider() { return byId(tw, "meter").get<platform::Slider>()->value(); }
};

TEST_F(StageRun, StartSignsInInitialisesAdsAndDrawsTheStage) {
    EXPECT_EQ(tw.games.calls, (Lines{"configure", "initialise", "activate", "signIn"}));
    EXPECT_EQ(tw.log.lines(), Lines{"Login Sucess"});
    EXPECT_EQ(tw.ads.initialised, Lines{"3917204"}) << "the ad game identifier of assets/config.json";
    // Starting a stage only initialises the ads; showing one is left to a clear or a game over.
    EXPECT_EQ(tw.ads.shown, 0);
    EXPECT_EQ(text(tw, "score"), "000000");
    EXPECT_EQ(text(tw, "best"), "000000");
    EXPECT_EQ(slider(), 0.f);
    EXPECT_TRUE(shown(tw, "life0") && shown(tw, "life1") && shown(tw, "life2"));
    EXPECT_FALSE(shown(tw, "clear") || shown(tw, "gameOver") || shown(tw, "exitDialog") || shown(tw, "pauseDialog"));
    EXPECT_TRUE(A::StgIsActve);
    EXPECT_NE(tw->findWithTag("Player"), nullptr);
}

TEST_F(StageRun, ClearReportsTheRunningScoreThenAddsTheBonusAndMovesOn) {
    // 4 woken and 1 escaped give (4 - 1) / 4 * 100 = 75. The report carries the 20 points held
    // before the bonus, while the labels and the stored best show 20 + 75 = 95.
    A::EnemyCntr = 4.f;
    A::eny_RemainCntr = 1.f;
    state::UI_TextManagerState::presScre = 20;
    A::StgClr = true;
    tw.run(2);

    // The report goes out in the clear's own frame, before the bonus starts.
    ASSERT_EQ(tw.games.reports.size(), 1u);
    EXPECT_EQ(tw.games.reports[0].score, 20);
    EXPECT_EQ(tw.games.reports[0].leaderboard, "stage_board");
    EXPECT_EQ(text(tw, "bonus"), "Accuracy Bonus : 75");
    EXPECT_EQ(text(tw, "score"), "000095");
    EXPECT_EQ(text(tw, "best"), "000095");
    EXPECT_EQ(tw.prefs.get(state::TOP_SCORE), 95);
    EXPECT_EQ(slider(), 75.f);

    // With the two frames above this ends at 2.92 seconds, short of the ad at three. The next 0.1
    // passes that mark, and the last second passes the scene change at four.
    tw.runFor(2.9);
    EXPECT_EQ(tw.ads.shown, 0);
    tw.runFor(0.1);
    EXPECT_EQ(tw.ads.shown, 1);
    tw.runFor(1.0);
    EXPECT_EQ(tw->sceneName(), "NextStage");
    EXPECT_EQ(tw.log.lines(), (Lines{"Login Sucess", ""}));
}

TEST_F(StageRun, BonusThatFillsTheMeterGrantsALifeAtTheClear) {
    A::STA_lfeCnt = 2;
    state::LifeRefillMgrState::LfeRefillVal = 250;
    // One enemy woken and none escaped is a bonus of 100, so 250 + 100 = 350 fills the meter. The
    // surplus 50 is dropped.
    A::EnemyCntr = 1.f;
    A::StgClr = true;
    // Several components hand over to one another here, from clear to bonus to meter to life
    // count, and the extra frames let the chain finish.
    tw.run(4);
    EXPECT_EQ(A::STA_lfeCnt, 3);
    EXPECT_EQ(state::LifeRefillMgrState::LfeRefillVal, 0);
    EXPECT_EQ(slider(), 0.f);
    EXPECT_EQ(countNamed(tw, "txt_extra_life"), 1);
}

TEST_F(StageRun, FallingCraftPassesTheCheckpointAndThePauseHoldsIt) {
    tw.runFor(1.0);
    auto* craft = tw->findWithTag("Player");
    ASSERT_NE(craft, nullptr);
    EXPECT_EQ(A::ChopperDethPosi, (platform::Vec3{-6, -1, 0}));
    EXPECT_LT(craft->position().y, -1.f);

    tw->input().keyDown(platform::Action::Exit);
    tw.run(1);
    // Released before the stay button is clicked, as a held key would pause again on the next
    // frame.
    tw->input().keyUp(platform::Action::Exit);
    // Read after the pausing frame, so movement made during that frame does not count against the
    // hold.
    float heldAt = craft->position().y;
    tw.runFor(1.0);
    // Exact equality is right here: with time stopped the body is not moved at all.
    EXPECT_EQ(craft->position().y, heldAt);
    EXPECT_TRUE(shown(tw, "exitDialog"));
    byId(tw, "stayButton").get<platform::Button>()->click();
    tw.run(3);
    EXPECT_LT(craft->position().y, heldAt);

    killCraft(tw);
    tw.runFor(2.1);
    // Looked up again because the respawned craft is a new object; the earlier pointer must not be
    // used after the kill.
    auto* respawned = tw->findWithTag("Player");
    ASSERT_NE(respawned, nullptr);
    EXPECT_NEAR(respawned->position().x, -6.f, 1e-5f);
    // The craft falls from the checkpoint as soon as it appears, so only an upper bound on y can
    // be given, while x stays at -6.
    EXPECT_LE(respawned->position().y, -1.f) << "spawned at the checkpoint, falling on";
}

TEST_F(StageRun, FourthDeathReportsTheFinalScoreAndShowsOneAd) {
    // Four lives mean four deaths to the end, each preceded by 10 points, which makes 40. The 2.2
    // seconds outlast the respawn delay, so the next pass has a craft to kill.
    for (int death = 1; death <= 4; ++death) {
        state::UI_TextManagerState::presScre += 10;
        state::UI_TextManagerState::chckScreDisplay = true;
        tw.run(1);
        killCraft(tw);
        tw.runFor(2.2);
    }
    EXPECT_EQ(A::STA_lfeCnt, 0);
    EXPECT_TRUE(shown(tw, "gameOver"));
    // The final score is padded to three digits here, unlike the six used for the best.
    EXPECT_EQ(text(tw, "goScore"), "Score : 040");
    EXPECT_EQ(text(tw, "goBest"), "Best : 000040");
    // The first three deaths send no report and show no ad; both belong to the game over alone.
    ASSERT_EQ(tw.games.reports.size(), 1u);
    EXPECT_EQ(tw.games.reports[0].score, 40);
    EXPECT_EQ(tw.ads.shown, 1);
    EXPECT_EQ(tw.ads.initialised.size(), 1u);
    EXPECT_EQ(tw->findWithTag("Player"), nullptr);
}

}  // namespace
