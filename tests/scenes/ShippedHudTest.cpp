// What the HUD tells a player: the power-ups in force with the seconds each
// has left, gone when they end.
#include <gtest/gtest.h>

#include "ShippedPlay.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Prefs.hpp"
#include "platform/widgets/Slider.hpp"
#include "platform/widgets/TextLabel.hpp"
#include "stage/HeatCue.hpp"
#include "state/SharedState.hpp"

namespace {

using scenes_test::ShippedPlay;

// One label holds the text for all power-ups in force, and it is empty when there are none.
std::string powerUps(ShippedPlay& play) {
    return play.world().findByFileId("powerUps")->get<platform::TextLabel>()->text;
}

TEST(ShippedHud, ThePowerUpsInForceShowWithTheirTimeLeft) {
    ShippedPlay play("Stage01");
    play.untilFlying();
    EXPECT_EQ(powerUps(play), "");
    platform::LoadErrors errors;
    // Flown into, as a player picks them up: the craft flies right at 2 units a second.
    using A = state::AppManagerState;
    // Each prefab is paired with the address of the flag its pick-up turns on, which the loop
    // waits for.
    const std::pair<const char*, bool*> pickups[] = {{"pickup_mfire", &A::SW_Mfre}, {"pickup_shield", &A::Shld_IsAct}};
    for (auto [pickup, on] : pickups) {
        platform::PrefabRef p{pickup, play.world().prefab(pickup, errors)};
        ASSERT_TRUE(p) << platform::describe(errors);
        // Placed from where the craft is now, so the second item also lies ahead. At 2 units a
        // second, 1.5 units take at most about 0.75 seconds, well within the 2 allowed.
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
    // A result of 2 means both numbers were read, with multi-fire listed before the shield.
    ASSERT_EQ(std::sscanf(shown.c_str(), "MULTI FIRE %fs   SHIELD %fs", &mf, &sh), 2) << shown;
    // Multi-fire has also run while the craft flew to the shield: 6 - 0.75 - 3 leaves about 2.25
    // seconds, inside both bounds.
    EXPECT_GT(mf, 1.5f);
    EXPECT_LT(mf, 3.5f) << "six seconds from the pick-up, three gone";
    EXPECT_GT(sh, 1.5f);
    EXPECT_LT(sh, 5.0f);
    ASSERT_TRUE(play.until([] { return !state::AppManagerState::SW_Mfre; }, 4.0));
    play.frames(1);
    EXPECT_EQ(powerUps(play).find("MULTI FIRE"), std::string::npos) << "gone with the power-up";
}

// Counts over the whole journal, so the total after the second fill is 2, not 1.
int overheatSounds(ShippedPlay& play) {
    int n = 0;
    for (const auto& s : play.tw.journal.sounds()) n += s.clip == "overheat";
    return n;
}

TEST(ShippedHud, AFullHeatGaugeTurnsRedBuzzesAndIsExplainedTheFirstTimeOnly) {
    ShippedPlay play("Stage01");
    play.untilFlying();
    auto* gauge = play.world().findByFileId("gauge")->get<platform::Slider>();
    auto* caption = play.world().findByFileId("gaugeCaption")->get<platform::TextLabel>();
    const platform::Color normal = caption->color;
    platform::SceneObject* explain = play.world().findByFileId("heatExplain");
    auto fire = [&] {
        // The cap of 200 taps ends the loop if the gauge never fills, and the ASSERT_GE after
        // fire() then reports it.
        for (int i = 0; i < 200 && gauge->fraction() < stage::HeatCue::FULL; ++i) {
            play.tap(platform::Action::Fire);
            play.frames(1);
        }
        // One more frame lets the cue react to the full gauge before the colours and sound are
        // checked.
        play.frames(1);
    };
    for (int fill = 1; fill <= 2; ++fill) {
        EXPECT_FALSE(explain->activeInHierarchy());
        fire();
        ASSERT_GE(gauge->fraction(), stage::HeatCue::FULL) << "fill " << fill;
        EXPECT_EQ(caption->color.r, stage::HeatCue::HOT.r) << "fill " << fill;
        EXPECT_EQ(gauge->fillColor.g, stage::HeatCue::HOT.g);
        EXPECT_EQ(overheatSounds(play), fill);
        EXPECT_EQ(explain->activeInHierarchy(), fill == 1) << "said once, the first time it fills";
        EXPECT_EQ(play.tw.prefs.get("heatExplained"), 1);
        // Waiting until 0.05 below COOLED puts the gauge clearly past the threshold before the
        // caption's colour is compared.
        ASSERT_TRUE(play.until([&] { return gauge->fraction() < stage::HeatCue::COOLED - 0.05f; }, 5.0));
        EXPECT_EQ(caption->color.r, normal.r) << "cooled";
        // Gives the explanation from the first fill time to go away, since the next round starts
        // by expecting it hidden.
        play.seconds(stage::HeatCue::EXPLAIN_SECONDS);
    }
}

}  // namespace
