#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TestWorld.hpp"

namespace {

using nlohmann::json;

// Runs the real game binary headless on the fixture stage and reads its dump.
json runStage(int frames) {
    const char* binary = std::getenv("RS_BINARY");
    if (!binary) return nullptr;
    auto dir = testing_support::tempDir("enemies-stage");
    auto dump = dir / "dump.json";
    std::string cmd = std::string("\"") + binary + "\" --assets \"" + testing_support::fixture("enemies").string() +
                      "\" --scene EnemiesStage --headless --seed 7 --frames " + std::to_string(frames) +
                      " --fixed-dt 0.01 --data-dir \"" + (dir / "data").string() + "\" --dump \"" + dump.string() +
                      "\" > \"" + (dir / "out.txt").string() + "\" 2>&1";
    int rc = std::system(cmd.c_str());
    EXPECT_EQ(rc, 0) << cmd;
    std::ifstream in(dump);
    if (!in) return nullptr;
    return json::parse(in);
}

const json* byId(const json& dump, const std::string& id) {
    for (const json& o : dump["objects"])
        if (o["id"] == id) return &o;
    return nullptr;
}

std::map<std::string, int> countByName(const json& dump) {
    std::map<std::string, int> n;
    for (const json& o : dump["objects"]) ++n[o["name"].get<std::string>()];
    return n;
}

TEST(EnemiesStage, RunsHeadlessWithEveryKind) {
    if (!std::getenv("RS_BINARY")) GTEST_SKIP() << "RS_BINARY is set by CTest";
    json dump = runStage(400);
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["scene"], "EnemiesStage");

    auto names = countByName(dump);
    // Half of the four markers hold an item, and the selector placed one more.
    int items = 0;
    for (const json& o : dump["objects"]) items += o["tag"].get<std::string>().rfind("Bnspt_", 0) == 0;
    EXPECT_EQ(items, 3);
    int markers = 0;
    for (const json& o : dump["objects"]) markers += o["tag"] == "BnsPtPosi";
    EXPECT_EQ(markers, 2);

    // Decision on the first frame, shots at 1.02 s and 1.52 s; decisions come at
    // least a second apart, so at most three pairs by 4 s.
    EXPECT_GE(names["turret_shot"], 2);
    EXPECT_LE(names["turret_shot"], 6);
    EXPECT_EQ(names["turret_shot"] % 2, 0);
    const json* turret = byId(dump, "turret");
    ASSERT_TRUE(turret);
    EXPECT_EQ((*turret)["components"], json::array({"SpriteView", "BoxCollider", "EnmyTurrt"}));

    ASSERT_TRUE(byId(dump, "hopper"));
}

}  // namespace
