// The frame-time figures: quantiles that frames stay within, frames over
// their budget told apart from the ones that loaded a scene, and the figures
// of a real run of a shipped stage.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/FrameStats.hpp"
#include "platform/scene/SceneSlices.hpp"
#include "support/GameRun.hpp"
#include "support/TestWorld.hpp"

using platform::FrameStats;

TEST(FrameStats, QuantilesAreTimesThatSoManyFramesStayWithin) {
    FrameStats s;
    // 990 quick frames, 9 slow ones, one long scene load; 1.25 ms budget.
    for (int i = 0; i < 990; ++i) s.add(0.0001005, 0.0012505, 0.00125, false);
    for (int i = 0; i < 9; ++i) s.add(0.0020005, 0.0025005, 0.00125, false);
    s.add(0.03, 0.031, 0.00125, true);
    EXPECT_EQ(s.frames(), 1000u);
    EXPECT_NEAR(s.workMs(0.5), 0.101, 1e-9);
    EXPECT_NEAR(s.workMs(0.99), 0.101, 1e-9);   // the 990th frame is still quick
    EXPECT_NEAR(s.workMs(0.999), 2.001, 1e-9);  // the 999th is a slow one
    EXPECT_NEAR(s.workMs(1.0), 30.0, 1e-9);     // never above the true maximum
    EXPECT_NEAR(s.periodMs(0.99), 1.251, 1e-9);
    EXPECT_EQ(s.overBudget(), 10u);
    EXPECT_EQ(s.overBudgetOutsideLoads(), 9u);
    nlohmann::json j = s.json();
    EXPECT_EQ(j["frames"], 1000);
    EXPECT_DOUBLE_EQ(j["workMs"]["max"].get<double>(), 30.0);
    EXPECT_DOUBLE_EQ(j["periodMs"]["max"].get<double>(), 31.0);
    // Beyond the histogram the true maximum still shows.
    s.add(0.25, 0.25, 0.00125, false);
    EXPECT_NEAR(s.workMs(1.0), 250.0, 1e-9);
}

TEST(FrameStats, ARunOfAShippedStageWritesItsFiguresAtExit) {
    auto file = testing_support::tempDir("stats") / "stats.json";
    auto run = testing_support::runGame({"--scene", "Stage01", "--autopilot", "--fixed-dt", "0.00125", "--frames",
                                         "3000", "--seed", "4", "--stats", file.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(file);
    nlohmann::json j = nlohmann::json::parse(in);
    EXPECT_EQ(j["frames"], 3000);
    const auto& w = j["workMs"];
    EXPECT_LE(w["p50"], w["p99"]);
    EXPECT_LE(w["p99"], w["p999"]);
    EXPECT_LE(w["p999"].get<double>(), w["max"].get<double>() + 0.001);
    EXPECT_GT(w["max"].get<double>(), 0.0);
    for (const char* key : {"p50", "p99", "max"}) EXPECT_TRUE(j["periodMs"].contains(key)) << key;
    EXPECT_LE(j["overBudgetOutsideLoads"], j["overBudget"]);
}

// The splash stages the title ahead a slice a frame: those frames are told
// apart (the title's parse waited for, then its objects a few a frame), and a
// run that stages nothing says nothing about staging.
TEST(FrameStats, FramesThatStageTheNextSceneAreCounted) {
    for (const char* scene : {"Splash", "Stage01"}) {
        auto file = testing_support::tempDir("stats") / "staging.json";
        auto run = testing_support::runGame(
            {"--scene", scene, "--fixed-dt", "0.005", "--frames", "1000", "--seed", "4", "--stats", file.string()});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        std::ifstream in(file);
        nlohmann::json j = nlohmann::json::parse(in);
        if (std::string(scene) == "Stage01") {
            EXPECT_FALSE(j.contains("staging")) << j.dump();
            continue;
        }
        ASSERT_TRUE(j.contains("staging")) << j.dump();
        EXPECT_GT(j["staging"]["frames"].get<int>(), platform::SceneSlices::PARSE_SLICES);
        EXPECT_LT(j["staging"]["frames"].get<int>(), 100);
        EXPECT_LE(j["staging"]["workMs"]["max"].get<double>(), j["workMs"]["max"].get<double>());
    }
}

// Headless frames are drawn only with --draw; then the figures say what the
// frames drew, and a stage's frame writes its pixels little more than twice.
TEST(FrameStats, DrawnFramesOfAShippedStageCountTheirCopiesAndFill) {
    for (bool draw : {false, true}) {
        auto file = testing_support::tempDir("stats") / "drawn.json";
        std::vector<std::string> args{"--scene", "Stage02", "--autopilot", "--fixed-dt", "0.005",      "--frames",
                                      "400",     "--seed",  "4",           "--stats",    file.string()};
        if (draw) args.push_back("--draw");
        auto run = testing_support::runGame(args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        std::ifstream in(file);
        nlohmann::json j = nlohmann::json::parse(in);
        ASSERT_EQ(j.contains("drawn"), draw) << j.dump();
        if (!draw) continue;
        const auto& d = j["drawn"];
        EXPECT_EQ(d["frames"], 400);
        EXPECT_GT(d["copiesPerFrame"]["mean"].get<double>(), 10.0);
        EXPECT_LE(d["copiesPerFrame"]["max"].get<double>(), 80.0) << "what lies off screen is left out";
        EXPECT_GT(d["screensPerFrame"]["mean"].get<double>(), 1.0);
        EXPECT_LT(d["screensPerFrame"]["max"].get<double>(), 2.6) << "nothing is drawn under the sky";
    }
}
