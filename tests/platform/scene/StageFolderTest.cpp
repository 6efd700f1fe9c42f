// The player's own stages folder: its scenes are found after every shipped
// one, listed with them, and known apart; a file that is not a stage (an
// autosave, a verdict) is not a scene.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/scene/Assets.hpp"
#include "support/TestWorld.hpp"

using platform::Assets;
using testing_support::tempDir;

TEST(StageFolder, ScenesComeAfterTheShippedOnesAndAreKnownApart) {
    auto root = tempDir("stage-root");
    auto stages = tempDir("stage-folder");
    std::filesystem::create_directories(root / "scenes");
    for (const auto& file : {root / "scenes" / "Stage01.json", stages / "Stage01.json", stages / "Mine.json",
                             stages / "Mine.recovery.json", stages / "Mine.proof.json"})
        std::ofstream(file) << "{}";
    Assets assets({root});
    EXPECT_FALSE(assets.find("scenes", "Mine", ".json")) << "no stages folder yet";
    assets.setStageFolder(stages);

    EXPECT_EQ(assets.find("scenes", "Stage01", ".json"), root / "scenes" / "Stage01.json") << "a shipped name wins";
    EXPECT_EQ(assets.find("scenes", "Mine", ".json"), stages / "Mine.json");
    EXPECT_FALSE(assets.find("prefabs", "Mine", ".json")) << "only scenes come from the stages folder";
    EXPECT_TRUE(assets.isCustomStage("Mine"));
    EXPECT_FALSE(assets.isCustomStage("Stage01"));
    EXPECT_FALSE(assets.isCustomStage("Nowhere"));
    EXPECT_EQ(assets.list("scenes", ".json"), (std::vector<std::string>{"Mine", "Stage01"}));
    EXPECT_EQ(assets.display(stages / "Mine.json"), "stages/Mine.json");
}
