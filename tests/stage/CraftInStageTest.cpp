// The stage manager with the real craft: entry, a wall, a checkpoint, the
// respawn and the goal, all through physics contacts and tweens.
#include <gtest/gtest.h>

#include "stage/StageScene.hpp"

namespace {

using namespace stage_tests;
using testing_support::fixture;
using testing_support::TestWorld;
using A = state::AppManagerState;

// The craft rises 2 units on entry and flies right at 2 units a second from
// about 3.5 s: through the checkpoint at x 4 into the wall at x 8.
constexpr const char* FLIGHT = R"({"objects": [
  { "id": "cam", "tag": "MainCamera", "position": [0, 0, -27], "components": [ { "type": "Camera" } ] },
  { "id": "spawn", "position": [0, 0, 0] },
  { "id": "mgr", "components": [
      { "type": "AppManager", "isFstStg": true, "nxtStgNme": "NextStage", "prf_Chopper": "craft",
        "prf_reSpnChopper": "craft_respawn", "spnPos": "#spawn", "Tx_Cler": "#clear" },
      { "type": "CtrlButtons" } ] },
  { "id": "checkpoint", "position": [4, 2, 0],
    "components": [ { "type": "ReSpnPoint" }, { "type": "BoxCollider", "isTrigger": true, "size": [1, 4] } ] },
  { "id": "wall", "tag": "Block", "position": [8, 2, 0], "components": [ { "type": "BoxCollider", "size": [1, 4] } ] },
  { "id": "goal", "tag": "GoalColl", "position": [12, 2, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [1, 4] } ] },
  { "id": "goalMarker", "tag": "GoalPosit", "position": [14, 2, 0] },
  { "id": "clear", "children": [
      { "id": "bonus", "components": [ { "type": "TextLabel" }, { "type": "StgBns", "Text01": "#bonus" } ] } ] }
]})";

struct CraftInStage : ::testing::Test {
    // The player's fixtures first: their craft, not the stand-in of the stage tests.
    TestWorld tw{{fixture("player"), fixture("stage")}};
    platform::SceneObject* craft() { return tw->findWithTag("Player"); }
};

TEST_F(CraftInStage, WallDeathRespawnsAtTheCheckpointAndTheGoalClearsTheStage) {
    tw.loadJson(FLIGHT);
    tw.runFor(3.0);
    ASSERT_NE(craft(), nullptr);
    EXPECT_TRUE(A::StgIsActve);
    EXPECT_NEAR(craft()->position().y, 2.f, 0.05f);

    // Through the checkpoint, into the wall.
    int frames = 0;
    while (A::STA_lfeCnt == 4 && frames++ < 600) tw.run(1);
    ASSERT_EQ(A::STA_lfeCnt, 3) << "the craft never died";
    EXPECT_EQ(A::ChopperDethPosi, (platform::Vec3{4, 2, 0}));
    EXPECT_EQ(craft(), nullptr);
    EXPECT_FALSE(A::StgIsActve);

    tw->remove(byId(tw, "wall"));
    tw.runFor(1.8);
    EXPECT_NEAR(byId(tw, "cam").position().x, 7.f, 0.05f) << "the camera glided to the checkpoint + 3";
    tw.runFor(0.25);
    ASSERT_NE(craft(), nullptr);
    EXPECT_EQ(craft()->name(), "craft_respawn");
    EXPECT_TRUE(A::StgIsActve);

    // On to the goal: 2 s of tween onto the marker, then the clear.
    A::EnemyCntr = 2.f;
    frames = 0;
    while (!shown(tw, "clear") && frames++ < 1200) tw.run(1);
    ASSERT_TRUE(shown(tw, "clear")) << "the stage was never cleared";
    EXPECT_NEAR(craft()->position().x, 14.f, 0.05f);
    EXPECT_TRUE(state::Leaderboard_GoogleState::postScore);
    tw.run(1);
    EXPECT_EQ(text(tw, "bonus"), "Accuracy Bonus : 100");
    EXPECT_EQ(state::UI_TextManagerState::presScre, 100);
    tw.runFor(4.0);
    EXPECT_EQ(tw->sceneName(), "NextStage");
    EXPECT_EQ(A::STA_lfeCnt, 3);
}

}  // namespace
