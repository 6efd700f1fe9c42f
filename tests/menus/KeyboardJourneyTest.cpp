// The shipped game played by keys only, as a player without a mouse would:
// the real binary from the splash, scripted key presses in, the dump out.
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameRun.hpp"
#include "support/TestWorld.hpp"

using nlohmann::json;

namespace {

// Enter skips the splash, Enter on the title plays (PLAY has the focus), then
// in Stage01: P pauses, Escape resumes the pause dialog, Escape asks to leave,
// Escape answers No, Escape asks again; the focus starts on NO (Space both fires
// and activates, so a stray Escape must not end the run), Enter there stays,
// and Left then Enter on YES leaves.
const char* JOURNEY = R"(10 down return
11 up return
30 down return
31 up return
500 down p
501 up p
520 down escape
521 up escape
540 down escape
541 up escape
560 down escape
561 up escape
580 down escape
581 up escape
590 down return
591 up return
600 down escape
601 up escape
610 down left
611 up left
620 down return
621 up return
)";

json play(int frames) {
    std::filesystem::path dir = testing_support::tempDir("keys");
    std::ofstream(dir / "input.txt") << JOURNEY;
    testing_support::GameRun run = testing_support::runGame({"--frames", std::to_string(frames), "--fixed-dt", "0.01",
                                                             "--seed", "3", "--input", (dir / "input.txt").string()},
                                                            dir);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.dump;
}

bool active(const json& dump, const char* id) {
    const json* o = testing_support::dumpedById(dump, id);
    EXPECT_TRUE(o) << id;
    return o && (*o)["active"].get<bool>();
}

TEST(KeyboardJourney, SplashToStage01PauseResumeAndBackToTheTitle) {
    struct Step {
        int frames;
        double timeScale;
        bool pauseDialog, exitDialog;
    } steps[] = {
        {510, 0.0, true, false},   // P: the pause dialog
        {530, 1.0, false, false},  // Escape on the pause dialog resumes
        {550, 0.0, false, true},   // Escape while flying asks to leave
        {575, 1.0, false, false},  // Escape answers No, and does not ask again while held or after
        {585, 0.0, false, true},   // asked again
        {595, 1.0, false, false},  // Enter on the first focus answers No
    };
    for (const Step& s : steps) {
        json dump = play(s.frames);
        ASSERT_TRUE(dump.is_object());
        ASSERT_EQ(dump["scene"], "Stage01") << s.frames;
        EXPECT_EQ(dump["timeScale"], s.timeScale) << s.frames;
        EXPECT_EQ(active(dump, "pauseDialog"), s.pauseDialog) << s.frames;
        EXPECT_EQ(active(dump, "exitDialog"), s.exitDialog) << s.frames;
    }
    json dump = play(700);
    ASSERT_TRUE(dump.is_object());
    std::vector<std::string> scenes;
    for (const json& l : dump["scenesLoaded"]) scenes.push_back(l["scene"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Splash", "Tite_New", "Stage01", "Tite_New"}));
    EXPECT_LT(dump["scenesLoaded"][1]["frame"].get<int>(), 12) << "Enter on the splash goes on at once";
    EXPECT_EQ(dump["timeScale"], 1.0);
}

}  // namespace
