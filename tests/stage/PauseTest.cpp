/*
 * Covers the two ways GamePaused stops the game: the pause button, which toggles time, icons and
 * the pause dialog, and the exit key, which stops time and opens the exit dialog. Both work
 * through the shared time scale, 0 for stopped and 1 for running, and that is what the tests read
 * along with object visibility. Button calls act at once, while keys are looked at during the next
 * frame. The key is tested as held, not as newly pressed, so a test that wants to stay resumed
 * must release it first.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/widgets/Button.hpp"
#include "stage/StageScene.hpp"

namespace {

using namespace stage_tests;
using platform::Action;
using testing_support::fixture;
using testing_support::TestWorld;

// The pause button, the exit dialog's two buttons, icons and dialogs; the
// pause icon and the exit dialog start as the scene has them.
constexpr const char* PAUSE_SCENE = R"({"objects": [
  { "id": "pause", "components": [ { "type": "GamePaused", "PausIcn": "#pausIcon", "RmeIcon": "#resumeIcon",
      "SFX_ButtonPress": "sfx_click", "backButton": "#exitDialog", "pausDia": "#pauseDialog" } ] },
  { "id": "pausIcon" }, { "id": "resumeIcon" }, { "id": "pauseDialog" },
  { "id": "exitDialog", "active": false },
  { "id": "pauseButton", "components": [ { "type": "Button",
      "onClick": [ { "target": "#pause", "call": "GamePaused.ButtonPressed" } ] } ] },
  { "id": "leave", "components": [ { "type": "Button",
      "onClick": [ { "target": "#pause", "call": "GamePaused.ExitPressed" } ] } ] },
  { "id": "stay", "components": [ { "type": "Button",
      "onClick": [ { "target": "#pause", "call": "GamePaused.NotExitPressed" } ] } ] }
]})";

// Loads the scene anew for each test and runs one frame, so the component's start has already
// hidden the resume icon and the pause dialog.
struct PauseTest : ::testing::Test {
    TestWorld tw{{fixture("stage")}};
    void SetUp() override {
        tw.loadJson(PAUSE_SCENE);
        tw.run(1);
    }
    void click(const std::string& button) { byId(tw, button).get<platform::Button>()->click(); }
    float scale() { return tw->time().timeScale(); }
    // Counts the click sounds as spawned objects by name, so the number adds up over the presses
    // in a test.
    int clicks() { return countNamed(tw, "sfx_click"); }
};

TEST_F(PauseTest, StartHidesResumeIconAndPauseDialogOnly) {
    EXPECT_TRUE(shown(tw, "pausIcon"));
    EXPECT_FALSE(shown(tw, "resumeIcon"));
    EXPECT_FALSE(shown(tw, "pauseDialog"));
    EXPECT_FALSE(shown(tw, "exitDialog"));
    EXPECT_EQ(scale(), 1.f);
}

TEST_F(PauseTest, PauseButtonTogglesTimeIconsAndDialog) {
    click("pauseButton");
    EXPECT_EQ(scale(), 0.f);
    EXPECT_FALSE(shown(tw, "pausIcon"));
    EXPECT_TRUE(shown(tw, "resumeIcon"));
    EXPECT_TRUE(shown(tw, "pauseDialog"));
    EXPECT_EQ(clicks(), 1);
    tw.runFor(1.0);
    // The 0.01 is the single frame run in SetUp; the second that was just run added nothing.
    EXPECT_EQ(tw->time().clock(), 0.01) << "game time stands still";

    click("pauseButton");
    EXPECT_EQ(scale(), 1.f);
    EXPECT_TRUE(shown(tw, "pausIcon"));
    EXPECT_FALSE(shown(tw, "resumeIcon"));
    EXPECT_FALSE(shown(tw, "pauseDialog"));
    EXPECT_EQ(clicks(), 2);
}

// The physical keys of the exit question (the default bindings).
class ExitKeys : public PauseTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Dereferences the lookup without a check, so the parameters must be names that
    // physKeyFromName knows.
    platform::PhysKey key() const { return *platform::physKeyFromName(GetParam()); }
};

TEST_P(ExitKeys, HeldKeyAsksToLeaveAndStayResumes) {
    // Goes in as a physical key so that the default bindings are tested too; the later tests press
    // the bound action directly.
    tw->input().physicalDown(key());
    tw.run(1);
    EXPECT_EQ(scale(), 0.f);
    EXPECT_TRUE(shown(tw, "exitDialog"));
    EXPECT_TRUE(shown(tw, "pausIcon")) << "the icons are not touched";
    EXPECT_FALSE(shown(tw, "pauseDialog"));

    // Still held: staying pauses again on the next frame.
    click("stay");
    EXPECT_EQ(scale(), 1.f);
    EXPECT_FALSE(shown(tw, "exitDialog"));
    EXPECT_EQ(clicks(), 1);
    tw.run(1);
    EXPECT_EQ(scale(), 0.f);
    EXPECT_TRUE(shown(tw, "exitDialog"));

    // Released before staying, otherwise the next frame would ask again as it did above.
    tw->input().physicalUp(key());
    click("stay");
    tw.run(1);
    EXPECT_EQ(scale(), 1.f);
    EXPECT_FALSE(shown(tw, "exitDialog"));
    EXPECT_TRUE(shown(tw, "pausIcon"));
    EXPECT_FALSE(shown(tw, "resumeIcon"));
}

INSTANTIATE_TEST_SUITE_P(Keys, ExitKeys, ::testing::Values("escape", "e"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(PauseTest, OtherKeysDoNotPause) {
    // Held together in one frame, which covers four actions with a single check.
    for (Action k : {Action::Climb, Action::Dive, Action::Fire, Action::Bomb}) tw->input().keyDown(k);
    tw.run(1);
    EXPECT_EQ(scale(), 1.f);
    EXPECT_FALSE(shown(tw, "exitDialog"));
}

TEST_F(PauseTest, KeysDoNothingWhilePausedByTheButton) {
    click("pauseButton");
    tw->input().keyDown(Action::Exit);
    // With time already stopped the exit key is ignored, so the exit dialog does not open on top
    // of the pause dialog.
    tw.run(2);
    EXPECT_FALSE(shown(tw, "exitDialog"));
    EXPECT_EQ(scale(), 0.f);
}

TEST_F(PauseTest, PauseButtonDuringTheExitQuestionResumesButLeavesTheDialog) {
    tw->input().keyDown(Action::Exit);
    tw.run(1);
    // The release has to come first; with the key held, the frame after the resume would stop time
    // again.
    tw->input().keyUp(Action::Exit);
    // The button goes by the time scale, which is 0 here, and therefore resumes. It does not know
    // about the exit dialog, which stays open.
    click("pauseButton");
    tw.run(1);
    EXPECT_EQ(scale(), 1.f);
    EXPECT_TRUE(shown(tw, "exitDialog"));
    EXPECT_TRUE(shown(tw, "pausIcon"));
    EXPECT_FALSE(shown(tw, "pauseDialog"));
}

TEST_F(PauseTest, LeavingRestoresTimeClicksAndLoadsTheTitle) {
    tw->input().keyDown(Action::Exit);
    tw.run(1);
    tw->input().keyUp(Action::Exit);
    // Time is restored immediately but the title loads on the next frame, so the click sound can
    // still be counted in the old scene.
    click("leave");
    EXPECT_EQ(scale(), 1.f);
    EXPECT_EQ(clicks(), 1) << "the click plays before the scene changes";
    tw.run(1);
    EXPECT_EQ(tw->sceneName(), "Tite_New");
    EXPECT_EQ(scale(), 1.f);
}

TEST_F(PauseTest, LeavingWithTheKeyStillHeldDoesNotFreezeTheTitle) {
    tw->input().keyDown(Action::Exit);
    tw.run(1);
    // The key is left down on purpose. A held key normally pauses on the next frame, the very one
    // that loads the title, and the title must still run at scale 1.
    click("leave");
    tw.run(1);
    EXPECT_EQ(tw->sceneName(), "Tite_New");
    EXPECT_EQ(scale(), 1.f);
}

TEST_F(PauseTest, LeavingFromThePauseDialog) {
    click("pauseButton");
    click("leave");
    tw.run(1);
    EXPECT_EQ(tw->sceneName(), "Tite_New");
    EXPECT_EQ(scale(), 1.f);
}

}  // namespace
