// The options panel of the shipped game, played by keys: a binding changed
// there flies the craft, volumes reach the prefs file and the sounds, and the
// panel over the pause dialog comes back to it.
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/app/Engine.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/settings/Prefs.hpp"
#include "platform/tweens/Tweens.hpp"
#include "platform/widgets/TextLabel.hpp"
#include "state/SharedState.hpp"
#include "support/GameRun.hpp"
#include "support/MenuMoves.hpp"
#include "support/TestWorld.hpp"

using nlohmann::json;
using namespace platform;

namespace {

// From the title: to OPTIONS, Enter; Left on the music volume; climb's first
// key clicked, W; Escape closes the panel, the focus is back on OPTIONS, back
// to PLAY and Enter starts Stage01, where the craft flies from about frame 580.
const std::vector<testing_support::ScriptedMove> TO_THE_OPTIONS_AND_BACK = {
    {10, "right", "musicSwitch"},    {20, "right", "optionsButton"},   {30, "return", "opt_musicVolume"},
    {35, "left", "opt_musicVolume"}, {140, "escape", "optionsButton"}, {144, "left", "musicSwitch"},
    {147, "left", "playButton"},
};
std::string rebindAndFly(const char* key) {
    return testing_support::scriptOf(TO_THE_OPTIONS_AND_BACK) +
           "120 click #key_climb_0\n130 down w\n131 up w\n150 down return\n151 up return\n650 down " + key + "\n";
}

TEST(Options, ABindingChangedByKeysFliesTheCraftAndEverySettingIsInThePrefsFile) {
    {
        // The script's keys land where it says, played in process on the same title.
        testing_support::TestWorld tw;
        ASSERT_TRUE(tw->loadSceneNow("Tite_New").empty());
        LoadErrors errors;
        ScriptedInput script = ScriptedInput::parse(rebindAndFly("w"), "input.txt", errors);
        ASSERT_TRUE(errors.empty());
        for (uint64_t frame = 1; frame < 150; ++frame) {
            tw->input().beginFrame();
            script.apply(frame, tw.world());
            tw->runFrame(0.01);
            ASSERT_TRUE(testing_support::landedAsScripted(tw.world(), TO_THE_OPTIONS_AND_BACK, frame));
        }
    }
    struct Case {
        const char* key;
        bool climbs;
    } cases[] = {{"w", true}, {"q", false}, {"up", true}};
    for (const Case& c : cases) {
        std::filesystem::path dir = testing_support::tempDir("options");
        std::ofstream(dir / "input.txt") << rebindAndFly(c.key);
        auto run = testing_support::runGame({"--scene", "Tite_New", "--frames", "700", "--fixed-dt", "0.01", "--seed",
                                             "2", "--input", (dir / "input.txt").string()},
                                            dir / "data");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ASSERT_EQ(run.dump["scene"], "Stage01") << c.key;
        const json* craft = nullptr;
        for (const json& o : run.dump["objects"])
            if (o["tag"] == "Player") craft = &o;
        ASSERT_TRUE(craft) << c.key;
        double y = (*craft)["position"][1].get<double>();
        if (c.climbs)
            EXPECT_GT(y, 0.3) << c.key << " climbs";
        else
            EXPECT_NEAR(y, 0.0, 0.01) << c.key << " no longer climbs";

        Prefs prefs(dir / "data" / "prefs.txt");
        EXPECT_EQ(prefs.get("bind.climb"), *physKeyFromName("w"));
        EXPECT_EQ(prefs.get("bind.climb.2"), *physKeyFromName("up"));
        EXPECT_EQ(prefs.get("musicVolume"), 90);
    }
}

// The shipped title with the shipped panel, over an output that keeps each
// sound's volume.
class KeptVolumes final : public AudioOut {
public:
    uint32_t play(const SoundRef& sound, float volume, bool loop, float) override {
        sounds[next] = {sound.name, volume, loop};
        played.push_back(sounds[next]);
        return next++;
    }
    void setVolume(uint32_t h, float v) override {
        if (sounds.count(h)) sounds[h].volume = v;
    }
    void stop(uint32_t h) override { sounds.erase(h); }
    bool isPlaying(uint32_t h) const override { return sounds.count(h) && sounds.at(h).loop; }
    float volumeOf(const std::string& name) const {
        for (auto& [h, s] : sounds)
            if (s.name == name) return s.volume;
        return -1.f;
    }
    struct Sound {
        std::string name;
        float volume;
        bool loop;
    };
    std::map<uint32_t, Sound> sounds;
    std::vector<Sound> played;
    uint32_t next = 1;
};

struct Shipped {
    Shipped()
        : services{tw.prefs,  tw.random, tw.log,      tw.ads,     tw.games,    out,
                   tw.system, tw.config, tw.settings, tw.journal, tw.bindings, tw.listener},
          engine(services, tw.registry, *tw.assets) {}
    void tap(const char* key) {
        world.input().beginFrame();
        world.input().physicalDown(*physKeyFromName(key));
        world.runFrame(0.01);
        world.input().beginFrame();
        world.input().physicalUp(*physKeyFromName(key));
        world.runFrame(0.01);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.input().beginFrame();
            world.runFrame(0.01);
        }
    }
    std::string text(const char* id) { return world.findByFileId(id)->get<TextLabel>()->text; }
    std::string focused() { return testing_support::focusedId(world); }
    bool walk(const std::vector<testing_support::MenuMove>& moves) {
        return testing_support::walkMenu(world, moves, [this](const char* key) { tap(key); });
    }
    testing_support::TestWorld tw;
    KeptVolumes out;
    Services services;
    Engine engine;
    World& world = engine.world();
};

TEST(Options, VolumesAreHeardAtOnceOnTheMusicAndOnEachEffect) {
    Shipped g;
    ASSERT_TRUE(g.world.loadSceneNow("Tite_New").empty());
    g.run(20);
    const float titleMusic = 0.47f;  // the title's music switch sets it
    EXPECT_FLOAT_EQ(g.out.volumeOf("music_title"), titleMusic);
    ASSERT_TRUE(g.walk({{"right", "musicSwitch"}, {"right", "optionsButton"}, {"return", "opt_musicVolume"}}));
    ASSERT_TRUE(g.world.findByFileId("options")) << "the panel is up";
    for (int i = 0; i < 6; ++i) g.tap("left");  // music 100 -> 40
    EXPECT_EQ(g.text("opt_musicVolumeValue"), "40");
    EXPECT_FLOAT_EQ(g.out.volumeOf("music_title"), titleMusic * 0.4f) << "heard on the music playing now";
    EXPECT_EQ(g.tw.prefs.get("musicVolume"), 40);
    ASSERT_TRUE(g.walk({{"down", "opt_sfxVolume"}}));
    g.tap("left");  // effects 100 -> 90
    g.tap("left");  // 80; this row's click already plays at 80
    EXPECT_EQ(g.tw.prefs.get("sfxVolume"), 80);
    const float clickTemplate = 0.8f;
    ASSERT_EQ(g.out.played.back().name, "click");
    EXPECT_FLOAT_EQ(g.out.played.back().volume, clickTemplate * 0.8f);
    g.tap("return");  // Enter on a number row steps on: 80 -> 90 -> 100 -> 0 -> 10
    EXPECT_EQ(g.tw.prefs.get("sfxVolume"), 90);

    g.tap("escape");  // back to the title, whose switch mutes the music
    EXPECT_FALSE(g.world.findByFileId("options"));
    ASSERT_TRUE(g.walk({{"left", "musicSwitch"}}));  // from OPTIONS, which has the focus again
    g.tap("return");
    EXPECT_FLOAT_EQ(g.out.volumeOf("music_title"), 0.f) << "the switch still means music volume 0";
    g.tap("return");
    EXPECT_FLOAT_EQ(g.out.volumeOf("music_title"), titleMusic * 0.4f) << "and switched on again, the chosen volume";
}

TEST(Options, TheFocusMovesToWhatSitsThatWayAndComesBackToTheButtonThatOpenedThePanel) {
    Shipped g;
    ASSERT_TRUE(g.world.loadSceneNow("Tite_New").empty());
    g.run(20);
    ASSERT_EQ(g.focused(), "playButton");
    ASSERT_TRUE(g.walk({{"right", "musicSwitch"}, {"right", "optionsButton"}}));
    g.tap("return");
    ASSERT_TRUE(g.world.findByFileId("options"));
    ASSERT_EQ(g.focused(), "opt_musicVolume");
    struct Move {
        const char* key;
        const char* lands;
    } moves[] = {
        {"up", "opt_musicVolume"},                                 // nothing above the first row
        {"down", "opt_sfxVolume"},    {"right", "opt_sfxVolume"},  // changes the value, moves nothing
        {"down", "opt_Fullscreen"},   {"down", "opt_vsync"},
        {"down", "opt_reduceMotion"}, {"down", "opt_touchButtons"},
        {"down", "opt_AdsRemoved"},   {"down", "opt_autoFire"},
        {"down", "opt_renderer"},     {"down", "opt_ghost"},
        {"down", "opt_playerName"},   {"down", "optionsBack"},  // under the column, though not straight under
        {"right", "flightCardAgain"},                           // the nearest that way, low on the right
        {"up", "resetKeys"},          {"up", "key_exit_1"},
        {"left", "key_exit_0"},       {"up", "key_pause_0"},
        {"up", "key_bomb_0"},         {"up", "key_fire_0"},
        {"up", "key_dive_0"},         {"up", "key_climb_0"},
        {"down", "key_dive_0"},  // the key below, not the 2nd key beside it
        {"right", "key_dive_1"},      {"right", "key_dive_2"},
        {"up", "key_climb_2"},        {"left", "key_climb_1"},
        {"left", "key_climb_0"},      {"left", "opt_sfxVolume"},  // the row on the left at that height
    };
    for (const Move& m : moves) {
        g.tap(m.key);
        ASSERT_EQ(g.focused(), m.lands) << "after " << m.key;
    }
    g.tap("escape");
    EXPECT_FALSE(g.world.findByFileId("options"));
    EXPECT_EQ(g.focused(), "optionsButton") << "back on the button that opened the panel";
}

TEST(Options, OverThePauseDialogTheyComeBackToItStillPaused) {
    Shipped g;
    ASSERT_TRUE(g.world.loadSceneNow("Stage01").empty());
    g.run(400);
    g.tap("p");
    ASSERT_EQ(g.world.time().timeScale(), 0.f);
    ASSERT_TRUE(g.walk({{"down", "pauseOptions"},     // from RESUME to OPTIONS, under it
                        {"down", "pauseOptions"}}));  // nothing further down: it stays
    g.tap("return");
    ASSERT_TRUE(g.world.findByFileId("options"));
    ASSERT_TRUE(g.walk(
        {{"down", "opt_sfxVolume"}, {"down", "opt_Fullscreen"}, {"down", "opt_vsync"}, {"down", "opt_reduceMotion"}}));
    g.tap("return");  // reduce motion on
    EXPECT_EQ(g.tw.prefs.get("reduceMotion"), 1);
    EXPECT_TRUE(g.world.tweens().reduceMotion);
    g.tap("escape");
    EXPECT_FALSE(g.world.findByFileId("options"));
    EXPECT_EQ(g.world.time().timeScale(), 0.f) << "still paused";
    EXPECT_TRUE(g.world.findByFileId("pauseDialog")->activeInHierarchy());
    EXPECT_EQ(g.focused(), "pauseOptions") << "back on the button that opened the panel";
    ASSERT_TRUE(g.walk({{"left", "resumeButton"}}));  // up and to the left
    g.tap("return");
    EXPECT_EQ(g.world.time().timeScale(), 1.f);
}

TEST(NameForTheBoard, TheFirstGameOverWithPointsAsksOnceAndTheNameIsKept) {
    Shipped g;
    g.tw.settings.setDefaultName("login");
    auto gameOver = [&] {
        ASSERT_TRUE(g.world.loadSceneNow("Stage01").empty());
        g.run(5);
        state::AppManagerState::STA_lfeCnt = 1;
        state::UI_TextManagerState::presScre = 50;
        // Flown level, the craft meets the stage's first wall: the last life goes.
        for (int i = 0; i < 2000 && !g.world.findByFileId("gameOver")->activeInHierarchy(); ++i) g.run(1);
        g.run(1);  // the panel's components start
        ASSERT_TRUE(g.world.findByFileId("gameOver")->activeInHierarchy());
    };
    gameOver();
    ASSERT_TRUE(g.world.findByFileId("namePrompt")->activeInHierarchy());
    EXPECT_EQ(g.text("namePromptName"), "login_") << "the login name is offered";
    for (int i = 0; i < 5; ++i) g.tap("backspace");
    g.world.input().physicalDown(*physKeyFromName("left_shift"));
    g.tap("j");
    g.world.input().physicalUp(*physKeyFromName("left_shift"));
    for (const char* k : {"o", "x", "backspace", "e", "space", "1"}) g.tap(k);
    EXPECT_EQ(g.text("namePromptName"), "Joe 1_") << "the case as typed";
    EXPECT_EQ(g.focused(), "") << "no button shows the focus while the name is typed";
    EXPECT_TRUE(g.world.findByFileId("gameOver")->activeInHierarchy()) << "typing moved no focus";
    g.tap("return");
    EXPECT_FALSE(g.world.findByFileId("namePrompt")->activeInHierarchy());
    // The name kept, the keys work the panel's buttons again.
    EXPECT_EQ(g.focused(), "retryButton");
    g.tap("right");
    EXPECT_EQ(g.focused(), "titleButton");
    g.tap("right");
    EXPECT_EQ(g.focused(), "boardButton");
    EXPECT_TRUE(g.walk({{"left", "titleButton"}, {"left", "retryButton"}}));
    EXPECT_EQ(g.tw.prefs.text("playerName"), "Joe 1");
    EXPECT_EQ(g.tw.settings.playerName(), "Joe 1");
    EXPECT_EQ(g.tw.games.names, std::vector<std::string>{"Joe 1"}) << "the board names the run just ended";
    EXPECT_EQ(g.world.sceneName(), "Stage01") << "Enter kept the name and pressed nothing else";

    gameOver();
    EXPECT_FALSE(g.world.findByFileId("namePrompt")->activeInHierarchy()) << "asked once";
    g.tap("return");  // RETRY has the focus
    g.run(100);
    EXPECT_EQ(g.world.sceneName(), "Stage01");
}

TEST(AutoFire, HoldingFireInTheShippedStageFiresOnceOrAStreamAsTheSettingSays) {
    for (bool autoFire : {false, true}) {
        Shipped g;
        g.tw.settings.set(Choice::AutoFire, autoFire);
        ASSERT_TRUE(g.world.loadSceneNow("Stage01").empty());
        g.run(400);  // flying
        uint64_t newest = g.world.objects().back()->serial();
        int shots = 0;
        for (int i = 0; i < 50; ++i) {  // half a second held
            g.world.input().beginFrame();
            if (i == 0) g.world.input().physicalDown(*physKeyFromName("space"));
            g.world.runFrame(0.01);
            for (SceneObject* o : g.world.objects())
                if (o->serial() > newest && o->name() == "shot") ++shots;
            newest = std::max(newest, g.world.objects().back()->serial());
        }
        EXPECT_EQ(shots, autoFire ? 4 : 1) << autoFire;  // the press, then one each 0.15 s
    }
}

}  // namespace

// The renderer row steps through its choices by clicks and keeps each in the
// prefs file, where the next start reads it (a window changes renderer at once).
TEST(Options, TheRendererRowKeepsTheChoiceInThePrefsFile) {
    struct Case {
        int clicks;
        int kept;
    } cases[] = {{1, 1}, {2, 2}, {3, 0}};
    for (const Case& c : cases) {
        std::filesystem::path dir = testing_support::tempDir("renderer-row");
        std::ofstream script(dir / "input.txt");
        script << "30 click #optionsButton\n";
        for (int i = 0; i < c.clicks; ++i) script << 60 + 10 * i << " click #opt_renderer\n";
        script.close();
        auto run = testing_support::runGame(
            {"--scene", "Tite_New", "--frames", "120", "--fixed-dt", "0.01", "--input", (dir / "input.txt").string()},
            dir / "data");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(Prefs(dir / "data" / "prefs.txt").get("renderer"), c.kept) << c.clicks << " clicks";
    }
}
