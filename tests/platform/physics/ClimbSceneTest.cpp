// tests/fixtures/physics/scenes/Climb.json: a body that climbs into a trigger,
// in process and through the real binary's headless dump.
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "PhysicsFixture.hpp"
#include "support/GameRun.hpp"

using namespace physics_test;
using testing_support::fixture;

namespace {

// Gravity scale -1 from rest, step 0.02: after n steps the body has risen
// 9.81 × 0.02² × n(n+1)/2 (Box2D adds the speed, then moves).
float climbed(int steps) { return 9.81f * 0.02f * 0.02f * static_cast<float>(steps * (steps + 1)) / 2.f; }

TEST(ClimbScene, EntersTheGoalOnceOnTheWayUp) {
    testing_support::TestWorld tw({fixture("physics")});
    ASSERT_TRUE(tw->loadSceneNow("Climb").empty());
    auto& log = tw->findByFileId("craft")->add<Recorder>();
    int enteredAt = 0;
    for (int step = 1; step <= 40; ++step) {
        tw.run(1, STEP);
        if (!log.triggers.empty() && !enteredAt) enteredAt = step;
    }
    EXPECT_EQ(log.triggers, std::vector<std::string>{"goal"});
    // The craft's top (0.25 above its centre) reaches the goal's floor at y = 2;
    // Box2D finds the new pair at the start of the next step.
    EXPECT_LT(climbed(enteredAt - 2) + 0.25f, 2.f);
    EXPECT_GE(climbed(enteredAt - 1) + 0.25f + 0.02f, 2.f);  // Box2D's skin on both shapes
    EXPECT_NEAR(tw->findByFileId("craft")->position().y, climbed(40), 1e-4f);
}

TEST(ClimbScene, HeadlessDumpShowsTheClimbedPosition) {
    auto dir = testing_support::tempDir("climb");
    auto dump = dir / "dump.json";
    std::string cmd = testing_support::gameBinary() + " --assets " + fixture("physics").string() +
                      " --scene Climb --headless --frames 40 --fixed-dt 0.02 --data-dir " + dir.string() + " --dump " +
                      dump.string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(dump);
    auto j = nlohmann::json::parse(in);
    nlohmann::json craft;
    for (auto& o : j["objects"])
        if (o["id"] == "craft") craft = o;
    ASSERT_TRUE(craft.is_object());
    EXPECT_EQ(craft["position"][0].get<float>(), 0.f);
    EXPECT_NEAR(craft["position"][1].get<float>(), climbed(40), 1e-4f);  // 3.2177, inside the goal
    EXPECT_EQ(craft["rotation"][2].get<float>(), 0.f);
}

}  // namespace
