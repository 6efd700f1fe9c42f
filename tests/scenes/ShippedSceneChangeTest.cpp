// Leaving a scene by any path: the next scene starts at normal speed, and the
// click of the button that left it plays on.
#include <gtest/gtest.h>

#include <set>

#include "ShippedPlay.hpp"
#include "app/Game.hpp"
#include "platform/app/Engine.hpp"
#include "platform/app/EngineComponents.hpp"
#include "platform/app/FakeServices.hpp"
#include "platform/core/World.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/widgets/Button.hpp"
#include "state/SharedState.hpp"

namespace {

using platform::Action;
using scenes_test::ShippedPlay;

class ShippedDemoExit : public ::testing::TestWithParam<const char*> {};

// The exit key asks the exit question (time stops) and, being a key, ends the
// demo in the same frame: the title must not inherit the stopped time.
TEST_P(ShippedDemoExit, TheTitleAfterTheDemoRunsAndPlays) {
    ShippedPlay play("Tite_New");
    // No key is sent to the title, so idleness alone has to bring the demo, within 25 / 0.005 =
    // 5000 frames.
    ASSERT_TRUE(play.until([&] { return play.world().sceneName() == "Demo"; }, 25.0)) << "no demo on an idle title";
    play.seconds(5.0);
    const platform::PhysKey key = *platform::physKeyFromName(GetParam());
    // The press goes in with the first frame until() plays, and the key stays held across the
    // scene change; the release comes only once the title is up.
    play.downPhysical(key);
    ASSERT_TRUE(play.until([&] { return play.world().sceneName() == "Tite_New"; }, 1.0))
        << "the key did not end the demo";
    play.upPhysical(key);
    // Half a second is 100 frames: the release goes in with the first, and the speed is read after
    // the title has been running.
    play.seconds(0.5);
    EXPECT_EQ(play.world().time().timeScale(), 1.f);
    // A time scale of 1 alone would not show that the title responds, so PLAY has to lead on to
    // Stage01 as well.
    ASSERT_TRUE(play.click("LoadScreen.loadScene"));
    EXPECT_TRUE(play.until([&] { return play.world().sceneName() == "Stage01"; }, 2.0)) << "PLAY did nothing";
}

INSTANTIATE_TEST_SUITE_P(Keys, ShippedDemoExit, ::testing::Values("escape", "e"),
                         [](const auto& info) { return std::string(info.param); });

// Sounds that go on until stopped, so the test sees which ones a scene change cuts.
class EndlessAudio final : public platform::AudioOut {
public:
    // Handles count up from 1 and are not reused; names keeps its entry after stop(), so
    // names.at() in anyPlaying() finds each handle still in playing.
    uint32_t play(const platform::SoundRef& s, float, bool, float) override {
        names[++last] = s.name;
        playing.insert(last);
        return last;
    }
    void setVolume(uint32_t, float) override {}
    // The one place a handle leaves playing, so a sound missing later was cut by a stop() call.
    void stop(uint32_t h) override { playing.erase(h); }
    bool isPlaying(uint32_t h) const override { return playing.count(h) > 0; }
    bool anyPlaying(const std::string& name) const {
        for (uint32_t h : playing)
            if (names.at(h) == name) return true;
        return false;
    }
    std::map<uint32_t, std::string> names;
    std::set<uint32_t> playing;
    uint32_t last = 0;
};

TEST(ShippedExit, TheExitClickPlaysOnAcrossTheSceneChange) {
    // The audio reaches the engine through Services, so the engine is put together by hand here;
    // what it is built from is declared before it and so outlives it.
    platform::FakeServices fake;
    EndlessAudio audio;
    platform::Services services{
        fake.prefs,           fake.random, fake.log,      fake.journaledAds, fake.journaledGames, audio,
        fake.journaledSystem, fake.config, fake.settings, fake.journal,      fake.bindings,       fake.listener};
    // The shared state is static, so an earlier test in the same process can have changed it.
    state::resetSharedState();
    platform::ComponentRegistry registry;
    platform::registerEngineComponents(registry);
    game::registerComponents(registry);
    platform::Assets assets = platform::Assets::discover(std::nullopt);
    platform::Engine engine(services, registry, assets);
    platform::World& world = engine.world();
    ASSERT_TRUE(world.loadSceneNow("Stage01").empty());
    auto frames = [&world](int n) {
        for (int i = 0; i < n; ++i) {
            world.input().beginFrame();
            world.runFrame(ShippedPlay::DT);
        }
    };
    // Two seconds of play (400 x 0.005) pass before the exit key goes down.
    frames(400);
    world.input().beginFrame();
    world.input().keyDown(Action::Exit);
    world.runFrame(ShippedPlay::DT);
    world.input().beginFrame();
    world.input().keyUp(Action::Exit);
    world.runFrame(ShippedPlay::DT);

    bool clicked = false;
    for (platform::SceneObject* o : world.objects())
        if (auto* b = o->get<platform::Button>(); b && o->activeInHierarchy())
            for (const platform::OpBinding& on : b->onClick)
                if (!clicked && on.text == "GamePaused.ExitPressed") {
                    // The clicked flag keeps this to a single click, though the loops run on.
                    b->click();
                    clicked = true;
                }
    ASSERT_TRUE(clicked) << "no exit button shown";
    // The click falls between frames, so frames have to run before the new scene's name is
    // checked.
    frames(2);
    EXPECT_EQ(world.sceneName(), "Tite_New");
    EXPECT_TRUE(audio.anyPlaying("click")) << "the scene change cut the click";
}

}  // namespace
