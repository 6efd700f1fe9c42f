/*
 * Drives the stage manager through whole scenes and checks what a player would notice: lives,
 * icons, texts, camera, respawns, ads and scene changes. A test loads a scene built by
 * stageScene(), steps it by frames with run or by seconds with runFor, and reads the result. The
 * static state fields are the shared channel: written before loadJson they are what the stage
 * inherits, written later they stand for events in play. A first stage resets lives, score and
 * refill meter, so tests needing their own life count at the start pass isFstStg = false.
 */
#include <gtest/gtest.h>

#include "platform/settings/Prefs.hpp"
#include "platform/tweens/Tweens.hpp"
#include "stage/StageScene.hpp"
#include "state/PrefKeys.hpp"

namespace {

using namespace stage_tests;
using testing_support::fixture;
using testing_support::TestWorld;
using A = state::AppManagerState;

struct StageTest : ::testing::Test {
    TestWorld tw{{fixture("stage")}};
    // Set before any scene loads, because the stage start hands this id to the ad service.
    void SetUp() override { tw.config.adGameId = "3917204"; }
};

TEST_F(StageTest, FirstStageStartsRunAndSpawnsCraft) {
    // Every value here differs from what a fresh first stage should hold, so a reset that is
    // skipped shows up. The two enemy counters are the opposite check: they must come through
    // unchanged.
    state::UI_TextManagerState::presScre = 50;
    state::LifeRefillMgrState::LfeRefillVal = 120;
    A::STA_lfeCnt = 1;
    A::EnemyCntr = 7.f;
    A::eny_RemainCntr = 2.f;
    A::StgClr = A::SW_Mfre = A::SW_Qfre = A::SW_MB = A::SW_Shd = A::Shld_IsAct = A::StgIsActve = true;
    tw.loadJson(stageScene());
    tw.run(1);

    EXPECT_EQ(A::STA_lfeCnt, 4);
    EXPECT_EQ(state::UI_TextManagerState::presScre, 0);
    EXPECT_EQ(state::LifeRefillMgrState::LfeRefillVal, 0);
    EXPECT_EQ(A::EnemyCntr, 7.f);  // the tally counts from app start
    EXPECT_EQ(A::eny_RemainCntr, 2.f);
    EXPECT_TRUE(A::camCnFllw);
    EXPECT_FALSE(A::StgClr || A::SW_Mfre || A::SW_Qfre || A::SW_MB || A::SW_Shd || A::Shld_IsAct || A::StgIsActve);
    EXPECT_TRUE(shown(tw, "life0") && shown(tw, "life1") && shown(tw, "life2"));
    EXPECT_FALSE(shown(tw, "clear"));
    EXPECT_FALSE(shown(tw, "gameOver"));
    EXPECT_EQ(tw->time().targetFps(), 800);
    EXPECT_EQ(tw.ads.initialised, std::vector<std::string>{"3917204"});
    EXPECT_EQ(tw->findWithTag("Player"), nullptr) << "the spawn runs after the start hook";

    // The start takes several steps: frame one resets the state, frame two spawns the craft, and
    // the stage becomes active only within the next 0.1 s.
    tw.run(1);
    auto* craft = tw->findWithTag("Player");
    ASSERT_NE(craft, nullptr);
    EXPECT_EQ(craft->name(), "craft");
    EXPECT_EQ(craft->position(), (platform::Vec3{-5, 2, 0}));
    EXPECT_FALSE(A::StgIsActve);

    // The camera settles 3 to the right of the craft: -5 + 3 = -2.
    tw.runFor(0.1);
    EXPECT_TRUE(A::StgIsActve);
    // The camera follows the craft found by FndPlyer, keeping its own height.
    EXPECT_EQ(byId(tw, "cam").position(), (platform::Vec3{-2, 1, -27}));
}

TEST_F(StageTest, LaterStageKeepsLivesScoreAndMeter) {
    // None of these equals the first-stage values (4 lives, score 0, meter 0), so an unwanted
    // reset cannot pass unseen.
    A::STA_lfeCnt = 2;
    state::UI_TextManagerState::presScre = 50;
    state::LifeRefillMgrState::LfeRefillVal = 120;
    tw.loadJson(stageScene({.isFstStg = false}));
    tw.run(1);
    EXPECT_EQ(A::STA_lfeCnt, 2);
    EXPECT_EQ(state::UI_TextManagerState::presScre, 50);
    EXPECT_EQ(state::LifeRefillMgrState::LfeRefillVal, 120);
}

// The scene starts life0 and life2 shown, life1 hidden: a count with no row
// leaves exactly that.
struct IconRow {
    int lives;
    bool icon0, icon1, icon2;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of IconRow;
// without it a failure prints raw bytes.
void PrintTo(const IconRow& r, std::ostream* os) { *os << r.lives << " lives"; }
class LifeIcons : public StageTest, public ::testing::WithParamInterface<IconRow> {};

TEST_P(LifeIcons, FollowTheLifeCount) {
    const IconRow& row = GetParam();
    A::STA_lfeCnt = row.lives;
    tw.loadJson(stageScene({.isFstStg = false}));
    tw.run(1);
    EXPECT_EQ(shown(tw, "life0"), row.icon0);
    EXPECT_EQ(shown(tw, "life1"), row.icon1);
    EXPECT_EQ(shown(tw, "life2"), row.icon2);
    EXPECT_FALSE(shown(tw, "gameOver"));
}

// From 1 to 4 lives, lives - 1 icons are shown: 3 lives light life0 and life1. The counts 5 and -1
// have no row and keep the scene's shown, hidden, shown. Zero is left out because it runs the game
// over, which has its own test.
INSTANTIATE_TEST_SUITE_P(Table, LifeIcons,
                         ::testing::Values(IconRow{4, true, true, true}, IconRow{3, true, true, false},
                                           IconRow{2, true, false, false}, IconRow{1, false, false, false},
                                           IconRow{5, true, false, true}, IconRow{-1, true, false, true}),
                         [](const auto& info) {
                             // Test names may not contain a minus sign, so -1 becomes
                             // "Minus1Lives".
                             int n = info.param.lives;
                             return (n < 0 ? "Minus" + std::to_string(-n) : std::to_string(n)) + "Lives";
                         });

TEST_F(StageTest, FourthDeathShowsGameOverAndNoRespawn) {
    tw.prefs.set(state::TOP_SCORE, 120);
    tw.loadJson(stageScene());
    tw.runFor(0.2);
    // Set after the start, which would have zeroed it.
    state::UI_TextManagerState::presScre = 7;

    const int livesAfter[] = {3, 2, 1};
    for (int expected : livesAfter) {
        killCraft(tw);
        tw.run(1);
        EXPECT_EQ(A::STA_lfeCnt, expected);
        // A respawn comes 2 s after the death; the extra 0.1 s also lets the stage become active
        // again.
        tw.runFor(2.1);
        auto* craft = tw->findWithTag("Player");
        ASSERT_NE(craft, nullptr) << "respawn with " << expected << " lives";
        EXPECT_EQ(craft->name(), "craft_respawn");
        EXPECT_TRUE(A::StgIsActve);
    }
    // The last life shows no icon, yet the game goes on until that life is lost too.
    EXPECT_FALSE(shown(tw, "life0") || shown(tw, "life1") || shown(tw, "life2"));
    EXPECT_FALSE(shown(tw, "gameOver"));
    EXPECT_FALSE(state::Leaderboard_GoogleState::postScore);

    killCraft(tw);
    tw.run(1);
    EXPECT_EQ(A::STA_lfeCnt, 0);
    EXPECT_TRUE(shown(tw, "gameOver"));
    EXPECT_TRUE(state::Leaderboard_GoogleState::postScore);
    // The score is padded to three digits and the best to six: 7 gives 007, 120 gives 000120.
    EXPECT_EQ(text(tw, "goScore"), "Score : 007");
    EXPECT_EQ(text(tw, "goBest"), "Best : 000120");
    tw.runFor(5.0);
    EXPECT_EQ(tw->findWithTag("Player"), nullptr);
    EXPECT_FALSE(A::StgIsActve);
}

TEST_F(StageTest, GameOverTextsAreNeverCut) {
    tw.prefs.set(state::TOP_SCORE, 1234567);
    state::UI_TextManagerState::presScre = 1234;
    // With one life left, a single death leads straight to the game over. Both numbers are one
    // digit longer than their padding, which is a minimum width and not a limit.
    A::STA_lfeCnt = 1;
    tw.loadJson(stageScene({.isFstStg = false}));
    tw.runFor(0.2);
    killCraft(tw);
    tw.run(1);
    EXPECT_EQ(text(tw, "goScore"), "Score : 1234");
    EXPECT_EQ(text(tw, "goBest"), "Best : 1234567");
}

TEST_F(StageTest, StartWithNoLivesRunsGameOverButHidesThePanel) {
    A::STA_lfeCnt = 0;
    tw.loadJson(stageScene({.isFstStg = false}));
    tw.run(1);
    // The posted score and the written text prove that the game over ran, though no craft died and
    // the panel stays hidden. Its ad still follows about 2 s later.
    EXPECT_TRUE(state::Leaderboard_GoogleState::postScore);
    EXPECT_EQ(text(tw, "goScore"), "Score : 000");
    EXPECT_FALSE(shown(tw, "gameOver"));
    tw.runFor(2.1);
    EXPECT_EQ(tw.ads.shown, 1);
}

TEST_F(StageTest, RespawnsAtTheCheckpointAfterTwoSeconds) {
    tw.loadJson(stageScene());
    tw.runFor(0.2);
    // Stands in for flying through a checkpoint, which writes this same field.
    A::ChopperDethPosi = {10, 2, 1};
    auto& cam = byId(tw, "cam");
    EXPECT_EQ(cam.position().x, -2.f);
    killCraft(tw);
    tw.run(1);
    // The camera glides linearly to the respawn point + 3 in 1.8 s, keeping y and z.
    tw.runFor(0.9);
    // Halfway through the glide from -2 to 13: -2 + 15 / 2 = 5.5. The camera moves about 0.08 a
    // frame, so the tolerance allows for one frame.
    EXPECT_NEAR(cam.position().x, 5.5f, 0.1f);
    EXPECT_EQ(cam.position().y, 1.f);
    EXPECT_EQ(cam.position().z, -27.f);
    // Now 1.91 s after the death: the glide is over but the craft is not due until 2 s. The next
    // 0.11 s crosses that moment.
    tw.runFor(1.0);
    EXPECT_EQ(tw->findWithTag("Player"), nullptr);
    EXPECT_EQ(cam.position(), (platform::Vec3{13, 1, -27}));

    tw.runFor(0.11);
    auto* craft = tw->findWithTag("Player");
    ASSERT_NE(craft, nullptr);
    EXPECT_EQ(craft->name(), "craft_respawn");
    EXPECT_EQ(craft->position(), (platform::Vec3{10, 2, 1}));
    tw.runFor(0.02);
    EXPECT_TRUE(A::StgIsActve);
    EXPECT_EQ(cam.position(), (platform::Vec3{13, 1, -27}));
}

TEST_F(StageTest, DeathInTheClearFrameCancelsTheClear) {
    tw.loadJson(stageScene());
    tw.runFor(0.2);
    killCraft(tw);
    // Set before the frame is stepped, so the manager meets the death and the clear together; the
    // death must win.
    A::StgClr = true;
    tw.run(1);
    EXPECT_FALSE(A::StgClr);
    EXPECT_FALSE(shown(tw, "clear"));
    EXPECT_FALSE(state::Leaderboard_GoogleState::postScore);
    EXPECT_EQ(A::STA_lfeCnt, 3);
    // Long enough for the respawn at 2 s and for the next stage, which a clear would load after
    // about 4 s.
    tw.runFor(5.0);
    EXPECT_EQ(tw->sceneName(), "Test");
    EXPECT_NE(tw->findWithTag("Player"), nullptr);
}

TEST_F(StageTest, DeathAfterTheClearCostsALifeAndTheNextStageStillLoads) {
    tw.loadJson(stageScene());
    tw.runFor(0.2);
    A::StgClr = true;
    tw.run(1);
    EXPECT_TRUE(shown(tw, "clear"));
    tw.runFor(1.0);
    killCraft(tw);
    tw.run(1);
    EXPECT_EQ(A::STA_lfeCnt, 3);
    // This ends 3.81 s after the clear and the next step ends at 4.01 s, so the load falls between
    // them. The death at 1 s neither cancels nor delays it.
    tw.runFor(2.8);
    EXPECT_EQ(tw->sceneName(), "Test");
    tw.runFor(0.2);
    EXPECT_EQ(tw->sceneName(), "NextStage");
    EXPECT_NE(tw->findByFileId("marker"), nullptr);
}

TEST_F(StageTest, EachPowerUpTimerSwitchesEverythingOff) {
    tw.loadJson(stageScene());
    tw.run(1);  // t = 0.01
    A::SW_Mfre = true;
    tw.runFor(4.0);
    // Each timer runs 6 s from its own pick-up, so this one is due at about 10.0 even though the
    // multi-fire timer clears its flag at 6.0.
    A::SW_Qfre = true;
    A::SW_Shd = A::Shld_IsAct = true;
    tw.runFor(1.9);  // t = 5.91
    EXPECT_TRUE(A::SW_Mfre && A::SW_Qfre);
    tw.runFor(0.2);  // t = 6.11: the multi-fire timer ends both, and the shield
    EXPECT_FALSE(A::SW_Mfre || A::SW_Qfre || A::SW_Shd || A::Shld_IsAct);

    A::SW_MB = true;  // its own timer is due at 12.1, the quick-fire one at 10.0
    tw.runFor(3.8);   // t = 9.91
    EXPECT_TRUE(A::SW_MB);
    tw.runFor(0.2);
    EXPECT_FALSE(A::SW_MB);
}

TEST_F(StageTest, ADeathKeepsAPendingSwitchOff) {
    tw.loadJson(stageScene());
    tw.runFor(0.2);
    A::SW_Mfre = true;  // its switch-off is due at about 6.2
    tw.runFor(1.0);
    killCraft(tw);
    tw.run(1);
    EXPECT_FALSE(A::SW_Mfre);
    // The death clears the flag but not the timer behind it. Waiting 2.5 s also gets past the
    // respawn, so the flag is set again at about 3.7 with a live craft.
    tw.runFor(2.5);
    A::SW_Mfre = true;  // no new timer (it would be due at 9.7): the pending one runs
    tw.runFor(2.6);     // t = 6.31
    EXPECT_FALSE(A::SW_Mfre);
}

TEST_F(StageTest, CameraStopsFollowingUntilTheNextStageStarts) {
    tw.loadJson(stageScene());
    tw.runFor(0.2);
    A::camCnFllw = false;
    auto* craft = tw->findWithTag("Player");
    // A following camera would go to 20 + 3 = 23; it has to stay at -2.
    craft->setPosition({20, 0, 0});
    tw.run(1);
    EXPECT_EQ(byId(tw, "cam").position().x, -2.f);
    tw.loadJson(stageScene());
    tw.run(1);
    EXPECT_TRUE(A::camCnFllw);
}

struct AdCase {
    const char* name;
    // Any value but 0 means removed, negative ones included.
    int adsRemoved;
    bool ready;
    bool gameOver;  // else a stage clear
    // Asks for an ad after a stage clear. A game over ignores it: the GameOver row has false and
    // still expects one ad.
    bool shwAd;
    int shown;
};
void PrintTo(const AdCase& c, std::ostream* os) { *os << c.name; }
class Ads : public StageTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(Ads, ShownOnlyWhenNotRemovedAndReady) {
    const AdCase& c = GetParam();
    tw.prefs.set(state::ADS_REMOVED, c.adsRemoved);
    tw.ads.ready = c.ready;
    // One life makes the kill a game over and not a respawn.
    A::STA_lfeCnt = 1;
    tw.loadJson(stageScene({.isFstStg = false, .shwAd = c.shwAd}));
    tw.runFor(0.2);
    if (c.gameOver)
        killCraft(tw);
    else
        A::StgClr = true;
    tw.run(1);
    // The ad is due 2 s after a game over and 3 s after a clear; the checks sit about 0.1 s either
    // side of that.
    float delay = c.gameOver ? 2.f : 3.f;
    tw.runFor(delay - 0.1);
    EXPECT_EQ(tw.ads.shown, 0);
    tw.runFor(0.2);
    EXPECT_EQ(tw.ads.shown, c.shown);
    EXPECT_EQ(tw.ads.initialised, std::vector<std::string>{"3917204"});
}

INSTANTIATE_TEST_SUITE_P(Table, Ads,
                         ::testing::Values(AdCase{"GameOver", 0, true, true, false, 1},
                                           AdCase{"GameOverRemoved", 1, true, true, false, 0},
                                           AdCase{"GameOverRemovedNegative", -3, true, true, false, 0},
                                           AdCase{"GameOverNotReady", 0, false, true, false, 0},
                                           AdCase{"Clear", 0, true, false, true, 1},
                                           AdCase{"ClearNotAsked", 0, true, false, false, 0},
                                           AdCase{"ClearRemoved", 1, true, false, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageTest, AdServiceIsInitialisedAtEveryStageStart) {
    // Removed ads still do not skip the initialisation, and a second stage repeats it.
    tw.prefs.set(state::ADS_REMOVED, 1);
    tw.loadJson(stageScene());
    tw.run(1);
    tw.loadJson(stageScene({.isFstStg = false}));
    tw.run(1);
    EXPECT_EQ(tw.ads.initialised, (std::vector<std::string>{"3917204", "3917204"}));
}

TEST_F(StageTest, ExtraLifeAtFourLivesGivesFiveAndKeepsTheIcons) {
    tw.loadJson(stageScene());
    tw.runFor(0.2);
    // A request flag: the manager adds the life on the next frame and clears the flag, so one
    // request gives one life.
    state::LifeRefillMgrState::AddExLfe = true;
    tw.run(1);
    EXPECT_FALSE(state::LifeRefillMgrState::AddExLfe);
    EXPECT_EQ(A::STA_lfeCnt, 5);
    // Five lives have no icon row, so the three icons of four lives stay.
    EXPECT_TRUE(shown(tw, "life0") && shown(tw, "life1") && shown(tw, "life2"));
    killCraft(tw);
    tw.run(1);
    EXPECT_EQ(A::STA_lfeCnt, 4);
    EXPECT_TRUE(shown(tw, "life0") && shown(tw, "life1") && shown(tw, "life2"));
    // Setting the count by hand does not redraw the icons; the extra life does, using the row for
    // 3. The craft is still waiting to respawn here, and the life is added all the same.
    A::STA_lfeCnt = 2;
    state::LifeRefillMgrState::AddExLfe = true;
    tw.run(1);
    EXPECT_EQ(A::STA_lfeCnt, 3);
    EXPECT_TRUE(shown(tw, "life1"));
    EXPECT_FALSE(shown(tw, "life2"));
}

}  // namespace
