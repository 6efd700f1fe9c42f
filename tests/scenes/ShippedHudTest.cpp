// What the HUD tells a player: the power-ups in force with the seconds each
// has left, gone when they end.
#include <gtest/gtest.h>

#include "ShippedPlay.hpp"
#include "platform/core/World.hpp"
#include "platform/widgets/TextLabel.hpp"
#include "state/SharedState.hpp"

namespace {

using scenes_test::ShippedPlay;

std::string powerUps(ShippedPlay& play) { return play.world().findByFileId("powerUps")->get<platform::TextLabel>()->text; }

TEST(ShippedHud, ThePowerUpsInForceShowWithTheirTimeLeft) {
    ShippedPlay play("Stage01");
    play.untilFlying();
    EXPECT_EQ(powerUps(play), "");
    platform::LoadErrors errors;
    // Flown into, as a player picks them up: the craft flies right at 2 units a second.
    using A = state::AppManagerState;
    const std::pair<const char*, bool*> pickups[] = {{"pickup_mfire", &A::SW_Mfre}, {"pickup_shield", &A::Shld_IsAct}};
    for (auto [pickup, on] : pickups) {
        platform::PrefabRef p{pickup, play.world().prefab(pickup, errors)};
        ASSERT_TRUE(p) << platform::describe(errors);
        play.world().spawn(p, play.craft()->position() + platform::Vec3{1.5f, 0.f, 0.f});
        ASSERT_TRUE(play.until([on = on] { return *on; }, 2.0)) << pickup << " never picked up";
        play.frames(2);
    }
    ASSERT_TRUE(state::AppManagerState::SW_Mfre);
    std::string shown = powerUps(play);
    EXPECT_NE(shown.find("MULTI FIRE"), std::string::npos) << shown;
    EXPECT_NE(shown.find("SHIELD"), std::string::npos) << shown;
    play.seconds(3.0);
    shown = powerUps(play);
    float mf = 0.f, sh = 0.f;
    ASSERT_EQ(std::sscanf(shown.c_str(), "MULTI FIRE %fs   SHIELD %fs", &mf, &sh), 2) << shown;
    EXPECT_GT(mf, 1.5f);
    EXPECT_LT(mf, 3.5f) << "six seconds from the pick-up, three gone";
    EXPECT_GT(sh, 1.5f);
    EXPECT_LT(sh, 5.0f);
    ASSERT_TRUE(play.until([] { return !state::AppManagerState::SW_Mfre; }, 4.0));
    play.frames(1);
    EXPECT_EQ(powerUps(play).find("MULTI FIRE"), std::string::npos) << "gone with the power-up";
}

}  // namespace
