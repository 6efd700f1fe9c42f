// A stage's next-scene name that is missing, empty or names no scene is an
// error when the stage loads and in `rotorstorm --check`, naming the file and
// the setting; not a silent stop at the stage clear.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "ShippedData.hpp"
#include "support/GameRun.hpp"
#include "support/TestWorld.hpp"

namespace {

using nlohmann::json;

struct BadNext {
    const char* name;
    std::optional<std::string> next;  // none: the setting left out
    const char* message;
};

// The shipped first stage with its stage manager's next-scene name changed.
json stageWithNext(const std::optional<std::string>& next) {
    json stage = scenes_test::shipped("scenes")["Stage01"];
    for (json& o : stage["objects"]) {
        if (!o.contains("components")) continue;
        for (json& c : o["components"])
            if (c["type"] == "AppManager") {
                if (next)
                    c["nxtStgNme"] = *next;
                else
                    c.erase("nxtStgNme");
            }
    }
    return stage;
}

class NextSceneCheck : public ::testing::TestWithParam<BadNext> {};

TEST_P(NextSceneCheck, IsALoadErrorNamingTheFileAndSetting) {
    testing_support::TestWorld tw;
    auto errors = tw->loadSceneJson(stageWithNext(GetParam().next), "Stage01", "scenes/Stage01.json");
    ASSERT_EQ(errors.size(), 1u) << platform::describe(errors);
    EXPECT_EQ(errors[0].file, "scenes/Stage01.json");
    EXPECT_NE(errors[0].path.find("/nxtStgNme"), std::string::npos) << errors[0].path;
    EXPECT_NE(errors[0].message.find(GetParam().message), std::string::npos) << errors[0].message;
    EXPECT_TRUE(tw->objects().empty()) << "a broken stage must not replace the running scene";
}

TEST_P(NextSceneCheck, FailsTheCheck) {
    auto dir = testing_support::tempDir("next-scene");
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Stage01.json") << stageWithNext(GetParam().next).dump(1);
    testing_support::GameRun run = testing_support::runGame({"--check", "--assets", dir.string()});
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Stage01.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("nxtStgNme"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Names, NextSceneCheck,
                         ::testing::Values(BadNext{"Empty", "", "the name is empty"},
                                           BadNext{"Unknown", "Stage99", "no scene \"Stage99\""},
                                           BadNext{"NotAName", "../Stage02", "is not a scene name"},
                                           BadNext{"LeftOut", std::nullopt, "missing scene setting"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
