// The title's hint names the keys as bound now: rebound in the options by
// the player, and the pad's buttons as the plugged-in pad prints them.
#include <fstream>
#include <gtest/gtest.h>

#include "platform/core/World.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/TextLabel.hpp"
#include "support/GameRun.hpp"
#include "support/TestWorld.hpp"

namespace {

std::string textOf(const nlohmann::json& dump, const char* id) {
    const nlohmann::json* o = testing_support::dumpedById(dump, id);
    return o ? (*o)["state"]["TextLabel"]["text"].get<std::string>() : "(no " + std::string(id) + ")";
}

TEST(KeysHint, TheTitleNamesTheKeysTheOptionsBoundJustNow) {
    std::filesystem::path dir = testing_support::tempDir("keyshint");
    // Climb's first key becomes W and bomb's second key F; Escape closes the panel.
    std::ofstream(dir / "input.txt") << "10 click #optionsButton\n20 click #key_climb_0\n30 down w\n31 up w\n"
                                        "40 click #key_bomb_1\n50 down f\n51 up f\n60 down escape\n61 up escape\n";
    auto run = testing_support::runGame(
        {"--scene", "Tite_New", "--frames", "80", "--fixed-dt", "0.01", "--input", (dir / "input.txt").string()},
        dir / "data");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string hint = textOf(run.dump, "keysHint");
    EXPECT_NE(hint.find("W/UP climb"), std::string::npos) << hint;
    EXPECT_NE(hint.find("B/F bomb"), std::string::npos) << hint;
    EXPECT_EQ(hint.find("Q/"), std::string::npos) << hint;
    EXPECT_EQ(textOf(run.dump, "keysHintPad"), "") << "no pad is plugged in";
}

// The title's pad line, and the options' pad column open over it.
TEST(KeysHint, APluggedInPadIsNamedAsItPrintsItsButtons) {
    struct Case {
        platform::PadKind pad;
        const char* line;
        const char* fireCell;
    } cases[] = {
        {platform::PadKind::None, "", "Pad A"},
        {platform::PadKind::Xbox,
         "PAD:  D-PAD UP climb  -  D-PAD DOWN dive  -  A fire  -  B bomb  -  BACK pause  -  START leave", "A"},
        {platform::PadKind::PlayStation,
         "PAD:  D-PAD UP climb  -  D-PAD DOWN dive  -  CROSS fire  -  CIRCLE bomb  -  SHARE pause  -  OPTIONS leave",
         "Cross"},
        {platform::PadKind::Nintendo,
         "PAD:  D-PAD UP climb  -  D-PAD DOWN dive  -  A fire  -  B bomb  -  MINUS pause  -  PLUS leave", "A"},
    };
    testing_support::TestWorld tw;
    ASSERT_TRUE(tw->loadSceneNow("Tite_New").empty());
    tw.run(2);
    tw->findByFileId("optionsButton")->get<platform::Button>()->click();
    tw.run(2);
    for (const Case& c : cases) {
        tw->input().pad = c.pad;
        tw.run(1);
        EXPECT_EQ(tw->findByFileId("keysHintPad")->get<platform::TextLabel>()->text, c.line);
        EXPECT_EQ(tw->findByFileId("key_fire_2Value")->get<platform::TextLabel>()->text, c.fireCell);
    }
}

}  // namespace
