// The fixture splash and title scenes, run by the real binary headless.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameRun.hpp"
#include "support/TestWorld.hpp"

using nlohmann::json;

namespace {

json runScene(const std::string& scene, int frames) {
    testing_support::GameRun run =
        testing_support::runGame({"--assets", testing_support::fixture("menus").string(), "--scene", scene, "--frames",
                                  std::to_string(frames), "--fixed-dt", "0.01", "--seed", "5"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.dump;
}

}  // namespace

TEST(FixtureMenus, TitleStartsItsMusicAndWritesNoChoice) {
    json dump = runScene("Title", 50);
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["scene"], "Title");
    EXPECT_EQ(testing_support::countTagged(dump, "GameMusic"), 1);
    EXPECT_TRUE(dump["prefs"].empty());

    // 0.5 s in: the chopper halfway up its bob, the title 0.3 s into its
    // ease-out glide, the rate button pulsing on a first run.
    auto at = [&](const char* id, const char* what, int axis) {
        for (const json& o : dump["objects"])
            if (o["id"] == id) return o[what][axis].get<double>();
        ADD_FAILURE() << id;
        return 0.0;
    };
    EXPECT_NEAR(at("chopper", "position", 1), 0.125, 1e-4);
    EXPECT_NEAR(at("title", "position", 1), 8 - 5 * (0.3 * 1.7), 1e-4);
    EXPECT_NEAR(at("rate", "scale", 0), 1 + 0.03 * 0.5 / 0.7, 1e-4);
}

// The splash hands over to the title after 7 s; the title's music is then running.
TEST(FixtureMenus, SplashMovesOnToTheTitle) {
    json dump = runScene("Splash", 720);
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["scene"], "Title");
    EXPECT_EQ(testing_support::countTagged(dump, "GameMusic"), 1);
}
