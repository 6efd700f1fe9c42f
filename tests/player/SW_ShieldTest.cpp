// The shield: raised for 3 s on a respawned craft and for 6 s by a pick-up;
// each raise lowers it after its own time, even a raise that is not the latest.
#include <gtest/gtest.h>

#include "platform/render/SpriteView.hpp"
#include "player/PlayerTestSupport.hpp"
#include "player/SW_Shield.hpp"
#include "state/SharedState.hpp"

namespace {

using namespace player_test;
using A = state::AppManagerState;

bool pictureShown(SceneObject& craft) { return craft.findChild("shield")->get<platform::SpriteView>()->shown; }

TEST(SW_Shield, FirstCraftStartsWithTheShieldDown) {
    PlayerWorld tw;
    SceneObject& craft = tw.startWith("craft");
    EXPECT_FALSE(pictureShown(craft));
    EXPECT_FALSE(A::Shld_IsAct);
    EXPECT_EQ(tw.count("SFX_ShldAve"), 0);
}

TEST(SW_Shield, RespawnShieldForThreeSecondsThenAPendingPickUpForSix) {
    PlayerWorld tw;
    SceneObject& craft = tw.startWith("craft_respawn");  // raised at 0.01 s
    EXPECT_TRUE(A::Shld_IsAct);
    EXPECT_TRUE(pictureShown(craft));
    EXPECT_EQ(tw.count("SFX_ShldAve"), 1);

    tw.runFor(1.0);
    A::SW_Shd = true;  // picked up while the shield is up: left pending
    tw.run(2);
    EXPECT_TRUE(A::SW_Shd);
    EXPECT_EQ(tw.count("SFX_ShldAve"), 1);

    tw.runFor(1.96);  // 2.99 s
    EXPECT_TRUE(A::Shld_IsAct);
    tw.run(5);  // lowered at about 3.01 s, raised again on the next frame
    EXPECT_FALSE(A::SW_Shd);
    EXPECT_TRUE(A::Shld_IsAct);
    EXPECT_TRUE(pictureShown(craft));
    EXPECT_EQ(tw.count("SFX_ShldAve"), 2);

    tw.runFor(5.95);
    EXPECT_TRUE(A::Shld_IsAct);
    tw.runFor(0.05);
    EXPECT_FALSE(A::Shld_IsAct);
    EXPECT_FALSE(pictureShown(craft));
    tw.runFor(1.0);
    EXPECT_EQ(tw.count("SFX_ShldAve"), 2);  // lowering plays nothing
}

TEST(SW_Shield, OlderRaiseLowersAYoungerShieldEarly) {
    PlayerWorld tw;
    SceneObject& craft = tw.startWith("craft");
    A::SW_Shd = true;
    tw.frame();  // raised at 0.02 s, lowering due at 6.02 s
    ASSERT_TRUE(A::Shld_IsAct);
    tw.runFor(4.0);
    A::Shld_IsAct = false;  // the stage manager ends a power-up period
    A::SW_Shd = true;
    tw.frame();  // raised again at 4.03 s; its own lowering would be at 10.03 s
    ASSERT_TRUE(A::Shld_IsAct);
    EXPECT_EQ(tw.count("SFX_ShldAve"), 2);
    tw.runFor(2.05);  // 6.08 s
    EXPECT_FALSE(A::Shld_IsAct);
    EXPECT_FALSE(pictureShown(craft));
}

}  // namespace
