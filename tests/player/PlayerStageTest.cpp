// The real binary flies the fixture stage headless under scripted input; the
// dump shows where the craft got to, what it paid and which flags it left.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/GameRun.hpp"
#include "support/TestWorld.hpp"

namespace {

using nlohmann::json;

json runStage(int frames) {
    auto stage = testing_support::fixture("player");
    testing_support::GameRun run = testing_support::runGame(
        {"--assets", stage.string(), "--scene", "PlayerStage", "--seed", "5", "--fixed-dt", "0.01", "--frames",
         std::to_string(frames), "--input", (stage / "scenes" / "PlayerStage.input").string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.dump;
}

TEST(PlayerStage, CraftFliesShootsClimbsAndCollects) {
    json dump = runStage(800);
    ASSERT_TRUE(dump.is_object());

    // Entry lifts it 2 units. Flight at 2 units/s begins with the first step
    // after 3.51 s, at 3.52 s, even while the last tilt still runs; the shown
    // pose lies one step behind. The half-second climb adds 25 steps of
    // 9.81 * 12.5 * 0.02 * 0.02 units.
    const json* craft = testing_support::dumpedById(dump, "craft");
    ASSERT_TRUE(craft);
    EXPECT_NEAR((*craft)["position"][0].get<double>(), 2.0 * (8.0 - 3.52 - 0.02), 0.005);
    EXPECT_NEAR((*craft)["position"][1].get<double>(), 2.0 + 25 * 9.81 * 12.5 * 0.02 * 0.02, 0.005);
    EXPECT_NEAR((*craft)["rotation"][2].get<double>(), 0.0, 1e-3);

    // The shot paid 3 for the enemy, the craft 10 for the bonus; no lives are
    // set in this stage, so the meter was paid too.
    const json& shared = dump["shared"];
    EXPECT_EQ(shared["UI_TextManager.presScre"], 13);
    EXPECT_EQ(shared["LifeRefillMgr.LfeRefillVal"], 13);
    EXPECT_EQ(shared["UI_TextManager.chckScreDisplay"], true);
    EXPECT_EQ(shared["AppManager.SW_Mfre"], true);
    EXPECT_EQ(shared["NewChop_Ctrl.cnDrpBomb"], false);  // the bomb met nothing
    EXPECT_EQ(shared["FreLimt.AddFreLimt"], false);
    EXPECT_EQ(shared["AppManager.reSpnChopper"], false);

    EXPECT_FALSE(testing_support::dumpedById(dump, "target"));
    EXPECT_FALSE(testing_support::dumpedById(dump, "bonus"));
    EXPECT_FALSE(testing_support::dumpedById(dump, "multi"));
    auto names = testing_support::countByName(dump);
    EXPECT_EQ(names["shot"], 0);  // removed by its hit
    EXPECT_EQ(names["shot_mf"], 1);
    EXPECT_EQ(names["bomb"], 1);
    for (const char* popup : {"Txt_3", "Txt_10", "Txt_MF"}) EXPECT_EQ(names[popup], 1) << popup;
}

}  // namespace
