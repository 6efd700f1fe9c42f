// A fixture stage that carries every effect, run by the real binary headless.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameRun.hpp"
#include "support/TestWorld.hpp"

using nlohmann::json;

namespace {

json runStage(int frames) {
    testing_support::GameRun run =
        testing_support::runGame({"--assets", testing_support::fixture("effects").string(), "--scene", "Stage",
                                  "--frames", std::to_string(frames), "--fixed-dt", "0.01", "--seed", "5"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.dump;
}

}  // namespace

TEST(FixtureStage, RunsHeadlessWithEveryEffect) {
    json dump = runStage(150);
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["scene"], "Stage");

    const json* craft = testing_support::dumpedById(dump, "craft");
    const json* follower = testing_support::dumpedById(dump, "follower");
    ASSERT_TRUE(craft && follower);
    EXPECT_NEAR((*follower)["position"][0].get<double>(), (*craft)["position"][0].get<double>() + 3.0, 1e-4);
    EXPECT_EQ((*follower)["position"][1], 2.0);
    EXPECT_EQ((*follower)["position"][2], -27.0);

    // 1.5 s in: the craft and camera are three quarters along their 10-unit
    // drift; the layer takes half the camera's x as it stood at the frame's
    // hooks, before this frame's tweens moved the camera.
    auto at = [&](const char* id, const char* what, int axis) {
        return (*testing_support::dumpedById(dump, id))[what][axis].get<double>();
    };
    EXPECT_NEAR(at("craft", "position", 0), 7.5, 1e-4);
    EXPECT_NEAR(at("farLayer", "position", 0), 0.5 * 7.45, 1e-4);
    EXPECT_NEAR(at("backdrop", "position", 0), -3.75, 1e-4);
    EXPECT_NEAR(at("rotor", "rotation", 1), 180, 1e-2);
    EXPECT_NEAR(at("bonus", "scale", 0), 1.2, 1e-4);
    EXPECT_NEAR(at("popup", "position", 1), 2, 1e-4);

    // The explosion removed itself; the trail keeps puffing; one music object plays.
    EXPECT_EQ(testing_support::dumpedById(dump, "boom"), nullptr);
    EXPECT_GT(testing_support::countTagged(dump, "Puff"), 0);
    EXPECT_EQ(testing_support::countTagged(dump, "GameMusic"), 1);
}
