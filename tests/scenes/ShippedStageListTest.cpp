// The stage list of the shipped game, as a player meets it: each clear keeps
// the stage's own bests and says when one was beaten; a stage a run has
// reached starts a practice run from the list, which plays as any run but
// never reaches the best score or the board.
#include <gtest/gtest.h>

#include "ShippedPlay.hpp"
#include "platform/core/World.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/settings/Prefs.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/NumberText.hpp"
#include "platform/widgets/TextLabel.hpp"
#include "state/PrefKeys.hpp"
#include "state/SharedState.hpp"
#include "support/MenuMoves.hpp"

namespace {

using platform::Action;
using scenes_test::ShippedPlay;

std::string text(ShippedPlay& play, const char* id) {
    auto* o = play.world().findByFileId(id);
    return o ? o->get<platform::TextLabel>()->text : std::string("(no ") + id + ")";
}

bool shown(ShippedPlay& play, const char* id) {
    auto* o = play.world().findByFileId(id);
    return o && o->activeInHierarchy();
}

// Clicks the button on the scene object `id`, as a pointer would between frames.
void click(ShippedPlay& play, const char* id) {
    auto* o = play.world().findByFileId(id);
    ASSERT_TRUE(o && o->activeInHierarchy()) << id << " is not shown";
    o->get<platform::Button>()->click();
    play.frames(1);
}

// Level with the first wave's middle enemy, fires for a while, then flies on to
// just before the goal and waits for the clear text.
void flyToTheClear(ShippedPlay& play, bool fire) {
    play.untilFlying();
    play.placeCraft({4.f, -0.5f, 0.f});
    for (int i = 0; i < 40; ++i) {
        if (fire) play.tap(Action::Fire);
        play.seconds(0.25);
    }
    play.placeCraft({140.f, 0.f, 0.f});
    ASSERT_TRUE(play.until([&] { return shown(play, "clearText"); }, 8.0));
    play.frames(2);
}

TEST(ShippedStageList, AClearKeepsTheStagesBestsAndSaysSoWhenOneIsBeaten) {
    ShippedPlay play("Stage01");
    auto& prefs = play.tw.prefs;
    int32_t bestPoints = 0, bestBonus = 0;
    for (bool fire : {true, false}) {
        SCOPED_TRACE(fire ? "a run that shoots" : "a run that does not");
        if (!fire) {
            ASSERT_TRUE(play.tw->loadSceneNow("Stage01").empty());
        }
        flyToTheClear(play, fire);
        int32_t points = state::UI_TextManagerState::presScre;  // a run's first stage: all scored here
        int32_t bonus = platform::roundToInt(state::AppManagerState::TotStgBns);
        if (fire) {
            ASSERT_GT(points, 0) << "the first wave was not hit";
        }
        bool beaten = points > bestPoints || bonus > bestBonus;
        bestPoints = std::max(bestPoints, points);
        bestBonus = std::max(bestBonus, bonus);
        EXPECT_EQ(prefs.get(state::stageBestKey("Stage01")), bestPoints);
        EXPECT_EQ(prefs.get(state::stageBonusKey("Stage01")), bestBonus);
        EXPECT_EQ(text(play, "newBestText"), beaten ? "NEW STAGE BEST" : "");
    }
    EXPECT_EQ(prefs.get(state::stageReachedKey("Stage02")), 0);
    ASSERT_TRUE(play.until([&] { return play.world().sceneName() == "Stage02"; }, 6.0));
    play.frames(2);
    EXPECT_EQ(prefs.get(state::stageReachedKey("Stage02")), 1) << "the next stage is reached";
}

TEST(ShippedStageList, APracticeRunStartsAtAReachedStageAndNeverReachesTheBestScoreOrTheBoard) {
    ShippedPlay play("Tite_New");
    auto& prefs = play.tw.prefs;
    prefs.set(state::TOP_SCORE, 1);
    prefs.set(state::stageReachedKey("Stage02"), 1);  // an earlier run got there
    prefs.set(state::stageReachedKey("Stage03"), 1);
    prefs.set(state::stageBestKey("Stage03"), 42);
    prefs.set(state::stageBonusKey("Stage03"), 87);
    play.tw.games.signedIn = true;
    play.frames(5);
    click(play, "stagesButton");
    ASSERT_TRUE(play.until([&] { return play.world().sceneName() == "Stages"; }, 2.0));
    play.frames(2);
    EXPECT_EQ(text(play, "stage1Best"), "BEST 000000");
    EXPECT_EQ(text(play, "stage3Best"), "BEST 000042");
    EXPECT_EQ(text(play, "stage3Bonus"), "BEST ACCURACY 87%");
    EXPECT_EQ(text(play, "stage4Best"), "NOT REACHED YET");

    click(play, "stage4");
    play.seconds(1.0);
    EXPECT_EQ(play.world().sceneName(), "Stages") << "a stage not reached stays shut";

    state::UI_TextManagerState::presScre = 500;  // what an earlier run left behind
    auto tap = [&](const char* key) {
        play.downPhysical(*platform::physKeyFromName(key));
        play.frames(1);
        play.upPhysical(*platform::physKeyFromName(key));
        play.frames(1);
    };
    ASSERT_TRUE(testing_support::walkMenu(play.world(), {{"right", "stage2"}, {"right", "stage3"}}, tap));
    tap("return");  // and go
    ASSERT_TRUE(play.until([&] { return play.world().sceneName() == "Stage03"; }, 2.0));
    play.frames(2);
    EXPECT_EQ(state::AppManagerState::STA_lfeCnt, 4) << "a run starts over";
    EXPECT_EQ(state::UI_TextManagerState::presScre, 0);
    EXPECT_TRUE(shown(play, "practiceSign"));

    // Level with the first wave, firing, then climbing into the lid until the last life is gone.
    play.untilFlying();
    play.placeCraft({4.f, 0.5f, 0.f});
    for (int i = 0; i < 40; ++i) {
        play.tap(Action::Fire);
        play.seconds(0.2);
    }
    ASSERT_GT(state::UI_TextManagerState::presScre, 1) << "the first wave was not hit";
    // Climb is taken on the press: each new craft is sent up again.
    for (int life = 0; life < 4 && !shown(play, "gameOver"); ++life) {
        if (life > 0) play.untilFlying();
        play.down(Action::Climb);
        ASSERT_TRUE(play.until([&] { return !play.craft(); }, 10.0));
        play.up(Action::Climb);
        play.seconds(0.5);
    }
    ASSERT_TRUE(shown(play, "gameOver"));
    play.seconds(0.5);
    EXPECT_EQ(prefs.get(state::TOP_SCORE), 1);
    EXPECT_EQ(text(play, "best"), "000001");
    EXPECT_TRUE(play.tw.games.reports.empty()) << "a practice score went to the board";
    EXPECT_FALSE(shown(play, "namePrompt")) << "a name asked for a board the run never reaches";

    // The next run from the title is no practice and keeps its best score.
    click(play, "titleButton");
    ASSERT_TRUE(play.until([&] { return play.world().sceneName() == "Tite_New"; }, 2.0));
    play.frames(5);
    click(play, "playButton");
    ASSERT_TRUE(play.until([&] { return play.world().sceneName() == "Stage01"; }, 2.0));
    play.frames(2);
    EXPECT_FALSE(shown(play, "practiceSign"));
    flyToTheClear(play, true);
    EXPECT_EQ(prefs.get(state::TOP_SCORE), state::UI_TextManagerState::presScre);
    EXPECT_EQ(play.tw.games.reports.size(), 1u);
}

}  // namespace
