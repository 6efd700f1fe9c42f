/*
 * Plays two small JSON scenes in a TestWorld and checks how each comes to load "Next": a
 * ScreenMang counting down its own time, and a LoadScreen on a button whose loadScene() stands for
 * a press. A test loads its scene, lets game time run in measured steps, then reads back the scene
 * name, the loading text, the objects tagged "Click" or the button's scale. Both components are
 * also tried with the time scale at 0, where the wait must stand still.
 */
#include <gtest/gtest.h>

#include <string>

#include "menus/LoadScreen.hpp"
#include "support/TestWorld.hpp"

using testing_support::TestWorld;

namespace {

std::string splashScene(float time) {
    return R"({"objects": [
        {"id": "screen", "components": [{"type": "ScreenMang", "time": )" +
           std::to_string(time) +
           R"(, "sceneString": "Next", "TEXT_Loading": "#loading"}]},
        {"id": "loading"}]})";
}

// An object that is not found counts as not shown, so the looks after the change to "Next" can
// expect false though the splash scene's text went with it.
bool loadingShown(TestWorld& tw) {
    platform::SceneObject* text = tw->findByFileId("loading");
    return text && text->activeSelf();
}

}  // namespace

struct SplashCase {
    float time;
    // Seconds at which to look, and what should be seen then.
    struct Look {
        // Counted from the scene's load, not from the look before, so looks must be listed in
        // rising order.
        double at;
        bool loadingShown;
        const char* scene;
    };
    std::vector<Look> looks;
};

class ScreenMangTiming : public ::testing::TestWithParam<SplashCase> {};

TEST_P(ScreenMangTiming, ShowsTheLoadingTextAtFiveSecondsAndLoadsAtItsTime) {
    TestWorld tw({testing_support::fixture("menus")});
    tw.loadJson(splashScene(GetParam().time));
    double elapsed = 0;
    for (const auto& look : GetParam().looks) {
        // Runs just the difference between looks: from 4.95 to 5.05 the world advances 0.10 s.
        tw.runFor(look.at - elapsed);
        elapsed = look.at;
        EXPECT_EQ(loadingShown(tw), look.loadingShown) << "at " << look.at;
        EXPECT_EQ(tw->sceneName(), look.scene) << "at " << look.at;
    }
    // Read once "Next" is loaded, so the frame rate has to outlast the splash scene.
    EXPECT_EQ(tw->time().targetFps(), 600);
}

// Looks sit 0.05 s either side of each change. With a time of 3 the scene is gone before the text
// is due at 5, and the look at 6.0 confirms it stays away. The test name keeps whole seconds, so
// two cases such as 3.2 and 3.7 would clash.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenMangTiming,
    ::testing::Values(
        SplashCase{7.f,
                   {{0.01, false, "Test"},
                    {4.95, false, "Test"},
                    {5.05, true, "Test"},
                    {6.95, true, "Test"},
                    {7.05, false, "Next"}}},
        SplashCase{3.f, {{0.01, false, "Test"}, {2.95, false, "Test"}, {3.05, false, "Next"}, {6.0, false, "Next"}}}),
    [](const auto& info) { return "After" + std::to_string(static_cast<int>(info.param.time)) + "s"; });

TEST(ScreenMang, NothingHappensWhileTimeIsStopped) {
    TestWorld tw({testing_support::fixture("menus")});
    tw.loadJson(splashScene(3.f));
    tw.run(1);
    tw->time().setTimeScale(0.f);
    // Ten seconds would pass both the load at 3 and the text at 5 if stopped time counted.
    tw.runFor(10);
    EXPECT_FALSE(loadingShown(tw));
    EXPECT_EQ(tw->sceneName(), "Test");
    tw->time().setTimeScale(1.f);
    tw.runFor(3.05);
    EXPECT_EQ(tw->sceneName(), "Next");
}

namespace {

constexpr const char* MENU = R"({"objects": [
    {"id": "play", "scale": [2, 2, 1], "components": [
        {"type": "LoadScreen", "sceneName": "Next", "SFX_PressedButton": "click"}]}]})";

// Looks the button up afresh and dereferences it unchecked, so call it only while the MENU scene
// is loaded.
menus::LoadScreen& playButton(TestWorld& tw) { return *tw->findByFileId("play")->get<menus::LoadScreen>(); }

}  // namespace

// The second press's load goes with the old scene, so the new one is loaded once.
TEST(LoadScreen, TwoPressesClickTwiceAndLoadOnce) {
    TestWorld tw({testing_support::fixture("menus")});
    tw.loadJson(MENU);
    tw.run(1);
    playButton(tw).loadScene();
    tw.runFor(0.3);
    playButton(tw).loadScene();
    EXPECT_EQ(tw->findAllWithTag("Click").size(), 2u);
    // Now 0.7 s after the first press, and 0.8 s after the next run: the load falls between them.
    // The second press, 0.3 s later, would load at 1.1 s at the latest, well inside the last
    // second run below.
    tw.runFor(0.4);
    EXPECT_EQ(tw->sceneName(), "Test");
    tw.runFor(0.1);
    ASSERT_EQ(tw->sceneName(), "Next");
    // The scene name would read "Next" after a second load too; a reference to an object of the
    // first load tells them apart, since it turns false when that object is destroyed.
    platform::ObjectRef marker = tw->findByFileId("marker")->ref();
    tw.runFor(1.0);
    EXPECT_TRUE(marker) << "the scene was loaded again";
}

TEST(LoadScreen, APressWhileTimeIsStoppedLoadsOnlyOnceTimeRuns) {
    TestWorld tw({testing_support::fixture("menus")});
    tw.loadJson(MENU);
    tw.run(1);
    tw->time().setTimeScale(0.f);
    playButton(tw).loadScene();
    EXPECT_EQ(tw->findAllWithTag("Click").size(), 1u);
    tw.runFor(5);
    EXPECT_EQ(tw->sceneName(), "Test");
    tw->time().setTimeScale(1.f);
    tw.runFor(0.8);
    EXPECT_EQ(tw->sceneName(), "Next");
}

// Shrinks towards 0.8 on the facility's default ease-out; once 0.11 s have
// passed it grows by 1.2 from the size it has then. Depth is never touched.
// 1/64 s frames: the grow starts on frame 8 (0.125 s), reading the shrink's value.
TEST(LoadScreen, APressSqueezesAndReinflatesTheButton) {
    // 1/64 is exact in binary, so frame times add up without rounding. After 7 frames (0.109 s)
    // the scale is about 1.682; after 8 (0.125 s) it is 1.65625, and growing by 1.2 ends at
    // 1.9875, not back at 2.
    constexpr double FRAME_64 = 1.0 / 64.0;
    auto shrunk = [](float seconds) {
        float t = seconds / 0.2f;
        return 2.f - 0.4f * t * (2.f - t);
    };
    TestWorld tw({testing_support::fixture("menus")});
    tw.loadJson(MENU);
    tw.run(1, FRAME_64);
    platform::SceneObject& button = *tw->findByFileId("play");
    playButton(tw).loadScene();
    tw.run(7, FRAME_64);
    EXPECT_NEAR(button.localScale().x, shrunk(7 / 64.f), 1e-4f);
    tw.run(30, FRAME_64);
    EXPECT_NEAR(button.localScale().x, shrunk(8 / 64.f) * 1.2f, 1e-4f);
    EXPECT_NEAR(button.localScale().y, shrunk(8 / 64.f) * 1.2f, 1e-4f);
    EXPECT_EQ(button.localScale().z, 1.f);
}
