#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameRun.hpp"
#include "support/TestWorld.hpp"

namespace {

using nlohmann::json;

// Runs the real game binary headless on the fixture stage and reads its dump.
json runStage(int frames) {
    testing_support::GameRun run =
        testing_support::runGame({"--assets", testing_support::fixture("enemies").string(), "--scene", "EnemiesStage",
                                  "--seed", "7", "--frames", std::to_string(frames), "--fixed-dt", "0.01"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.dump;
}

float x(const json& o) { return o["position"][0].get<float>(); }
float y(const json& o) { return o["position"][1].get<float>(); }

// Ten seconds of the fixture stage, every contact a real Box2D one.
TEST(EnemiesStage, RunsHeadlessWithEveryKind) {
    json dump = runStage(1000);
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["scene"], "EnemiesStage");
    auto names = testing_support::countByName(dump);

    // f1 (in two zones at once) and f2 woke; f1 and the dormant f3 escaped;
    // f2 met the wall.
    EXPECT_EQ(dump["shared"]["AppManager.EnemyCntr"], 2.f);
    EXPECT_EQ(dump["shared"]["AppManager.eny_RemainCntr"], 2.f);
    for (const char* gone : {"f1", "f2", "f3"}) EXPECT_FALSE(testing_support::dumpedById(dump, gone)) << gone;
    // f1's volleys flew on to the far wall.
    EXPECT_EQ(names["enemy_shot"], 0);

    // Turret shots live only between their turret and its wall, solid or trigger.
    for (const char* shot : {"turret_shot", "tilted_shot"}) {
        SCOPED_TRACE(shot);
        EXPECT_LE(names[shot], 8) << "shots older than two seconds are gone";
        for (const json& o : dump["objects"]) {
            if (o["name"] != shot) continue;
            EXPECT_GT(x(o), 4.f);
            EXPECT_LT(x(o), 8.f);
            if (o["name"] == "tilted_shot") {
                EXPECT_NEAR(o["rotation"][2].get<float>(), 270.f, 1e-3) << "turned to its heading";
            }
        }
    }
    for (const char* id : {"turret", "tiltedTurret"}) {
        const json* turret = testing_support::dumpedById(dump, id);
        ASSERT_TRUE(turret) << id;
        EXPECT_EQ((*turret)["components"], json::array({"SpriteView", "BoxCollider", "EnmyTurrt"}));
        // At rest after a pulse, or inside one.
        float sx = (*turret)["scale"][0].get<float>(), sy = (*turret)["scale"][1].get<float>();
        EXPECT_GE(sx, 0.13f - 1e-5f);
        EXPECT_LE(sx, 0.18f + 1e-5f);
        EXPECT_GE(sy, 0.09f - 1e-5f);
        EXPECT_LE(sy, 0.12f + 1e-5f);
    }

    // Half of the four markers hold an item, the selector placed one more, and
    // the floating item zigzagged left from its zone.
    int items = 0, markers = 0;
    for (const json& o : dump["objects"]) {
        items += o["tag"].get<std::string>().rfind("Bnspt_", 0) == 0;
        markers += o["tag"] == "BnsPtPosi";
    }
    EXPECT_EQ(items, 4);
    EXPECT_EQ(markers, 2);
    const json* floater = testing_support::dumpedById(dump, "floater");
    ASSERT_TRUE(floater);
    EXPECT_LT(x(*floater), 70.f - 3.f);
    EXPECT_GE(y(*floater), -0.1f);
    EXPECT_LE(y(*floater), 4.1f);

    const json* hopper = testing_support::dumpedById(dump, "hopper");
    ASSERT_TRUE(hopper);
    EXPECT_GE(x(*hopper), 30.f);
    EXPECT_LE(x(*hopper), 32.f);
    EXPECT_LE(std::abs(y(*hopper)), 2.f);

    const json* wanderer = testing_support::dumpedById(dump, "wanderer");
    ASSERT_TRUE(wanderer);
    EXPECT_LT(std::abs(x(*wanderer) - 40.f), 2.8f) << "the fences hold it";
    EXPECT_LT(std::abs(y(*wanderer)), 2.8f);

    // The falling shell burst the door: the leaves slid apart and stay.
    EXPECT_FALSE(testing_support::dumpedById(dump, "door"));
    EXPECT_EQ(names["explo_yellow"], 1);
    EXPECT_EQ(names["sfx_door"], 1);
    EXPECT_FLOAT_EQ(y(*testing_support::dumpedById(dump, "doorTop")), 3.f);
    EXPECT_FLOAT_EQ(y(*testing_support::dumpedById(dump, "doorBottom")), -3.f);
    EXPECT_LT(y(*testing_support::dumpedById(dump, "shell")), -5.f) << "nothing held the shell once the door was open";
}

}  // namespace
