// The fixture stage played by the real binary: scripted presses in, the
// dumped state out.
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/settings/Prefs.hpp"
#include "support/GameRun.hpp"
#include "support/TestWorld.hpp"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// One directory per instance holds the input script and the preferences, so a test can place a
// prefs.txt there before calling play().
struct BinaryRun {
    fs::path dir = testing_support::tempDir("stage-run");

    json play(int frames, const std::string& script) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the game opens the script.
        std::ofstream(dir / "input.txt") << script;
        testing_support::GameRun run = testing_support::runGame(
            {"--assets", testing_support::fixture("stage").string(), "--scene", "StageRun", "--frames",
             std::to_string(frames), "--fixed-dt", "0.01", "--seed", "7", "--input", (dir / "input.txt").string()},
            dir);
        // Not an ASSERT, since those need a function returning void. Callers check is_object() on
        // the result before reading it.
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return run.dump;
    }
};

// The result points into the dump, which must outlive it. The dump is const, so a missing "id" key
// would not be inserted by the lookup; objects are expected to have one.
const json& byId(const json& dump, const std::string& id) {
    for (const json& o : dump["objects"])
        if (o["id"] == id) return o;
    // Static so that the returned reference stays valid after a failed search.
    static const json none;
    ADD_FAILURE() << "no object #" << id << " in the dump";
    return none;
}

// Returns null instead of failing the test, because having no such object is the expected result
// after leaving for the title.
const json* byTag(const json& dump, const std::string& tag) {
    for (const json& o : dump["objects"])
        if (o["tag"] == tag) return &o;
    return nullptr;
}

TEST(HeadlessStage, ControlsAndTheExitQuestionShowInTheDump) {
    BinaryRun run;
    // Script lines start with the frame number. Shoot and bomb wait until frame 100 because they
    // are ignored without a craft in play, whereas the dive is accepted at frame 5. "e" is
    // released at 125, before the click at 130, since a key still held would pause the game again.
    json dump = run.play(150, R"(5 press #diveButton     # no craft in play yet: the dive is taken all the same
100 press #shootButton
100 press #bombButton
120 down e
125 up e
130 click #stayButton
140 down escape
)");
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["scene"], "StageRun");
    EXPECT_EQ(dump["log"], json::array({"Login Sucess"}));

    const json& shared = dump["shared"];
    EXPECT_EQ(shared["AppManager.STA_lfeCnt"], 4);
    EXPECT_EQ(shared["AppManager.StgIsActve"], true);
    EXPECT_EQ(shared["AppManager.camCnFllw"], true);
    EXPECT_EQ(shared["Leaderboard_Google.thisLeaderBoard"], "stage_board");
    EXPECT_EQ(shared["Leaderboard_Google.postScore"], false);
    EXPECT_EQ(shared["CtrlButtons.dwn"], true);
    EXPECT_EQ(shared["CtrlButtons.Up"], false);
    EXPECT_EQ(shared["CtrlButtons.shoot"], true);
    EXPECT_EQ(shared["CtrlButtons.bomb"], true);
    EXPECT_EQ(shared["UI_TextManager.presScre"], 0);
    // The craft fell through the checkpoint's trigger on the way.
    EXPECT_EQ(shared["AppManager.ChopperDethPosi"], json::array({-6.0, -1.0, 0.0}));

    // "e" paused at frame 120, "stay" resumed at 130, Escape paused again at 140.
    EXPECT_EQ(dump["timeScale"], 0.0);
    // 1.31 is 131 steps of 0.01, so 19 of the 150 frames were spent paused: about ten between "e"
    // and "stay", the rest after Escape.
    EXPECT_NEAR(dump["time"].get<double>(), 1.31, 1e-9);
    EXPECT_TRUE(byId(dump, "exitDialog")["active"].get<bool>());
    EXPECT_TRUE(byId(dump, "pauseIcon")["active"].get<bool>());
    EXPECT_FALSE(byId(dump, "pauseDialog")["active"].get<bool>());

    const json* craft = byTag(dump, "Player");
    ASSERT_NE(craft, nullptr);
    EXPECT_LT((*craft)["position"][1].get<double>(), -1.5);
    const json& cam = byId(dump, "cam");
    // The camera keeps 3 units ahead of the craft in x. The tolerance absorbs float rounding in
    // the dumped numbers.
    EXPECT_NEAR(cam["position"][0].get<double>(), (*craft)["position"][0].get<double>() + 3.0, 1e-4);
    EXPECT_EQ(cam["position"][2], -27.0);
    EXPECT_TRUE(byId(dump, "life2")["active"].get<bool>());
    EXPECT_FALSE(byId(dump, "gameOver")["active"].get<bool>());
}

TEST(HeadlessStage, LeavingForTheTitleKeepsTheBestScoreAndRestoresTime) {
    BinaryRun run;
    {
        // The inner block destroys this object before the game process works with the same
        // preferences file.
        platform::Prefs prefs(run.dir / "prefs.txt");
        prefs.set("TopScore", 42);
    }
    // Escape stops time at frame 20, so a timeScale of 1 in the dump shows that leaving restored
    // it.
    json dump = run.play(60, "20 down escape\n25 up escape\n30 click #leaveButton\n");
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["scene"], "Tite_New");
    EXPECT_EQ(dump["timeScale"], 1.0);
    EXPECT_EQ(dump["prefs"]["TopScore"], 42);
    EXPECT_EQ(byTag(dump, "Player"), nullptr);
    EXPECT_TRUE(byId(dump, "topScore")["active"].get<bool>());
}

}  // namespace
