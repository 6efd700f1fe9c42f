// The shipped stages are passable without cheats: the pilot, which sees only
// what a player sees and presses only a player's keys, flies the real game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameRun.hpp"

using namespace testing_support;

TEST(PilotFliesTheGame, ClearsTheFirstThreeStagesWithAFixedSeed) {
    // 650 seconds of game time: enough for all six stages at the craft's speed.
    GameRun run =
        runGame({"--autopilot", "--scene", "Stage01", "--seed", "1", "--fixed-dt", "0.005", "--frames", "130000"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::vector<std::string> order;
    std::string report;
    for (const auto& l : run.dump["scenesLoaded"]) {
        order.push_back(l["scene"].get<std::string>());
        char at[32];
        std::snprintf(at, sizeof at, " at %.1f s", static_cast<double>(l["frame"].get<long>()) * 0.005);
        report += (report.empty() ? "" : ", ") + order.back() + at;
    }
    std::printf("pilot: scenes reached: %s; lives left %d\n", report.c_str(),
                run.dump["shared"]["AppManager.STA_lfeCnt"].get<int>());
    RecordProperty("scenes_reached", report);

    const std::vector<std::string> firstFour = {"Stage01", "Stage02", "Stage03", "Stage04"};
    ASSERT_GE(order.size(), firstFour.size()) << report;
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 4), firstFour) << report;
}
