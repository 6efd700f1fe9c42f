// The player's settings: read back with defaults for what is missing or
// broken, written under readable keys, overridden for one run only, and
// followed by the engine (bindings, shakes, touch buttons).
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "platform/input/Bindings.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/input/PlayerBindings.hpp"
#include "platform/settings/PlayerSettings.hpp"
#include "platform/settings/Prefs.hpp"
#include "platform/tweens/Tweens.hpp"
#include "platform/widgets/WidgetLayout.hpp"
#include "support/TestWorld.hpp"

using namespace platform;

namespace {

// Each row starts from the default bindings, so rows don't affect one another. A key taken from
// another action is exchanged: Bomb's second slot held X, so when Z moves there from Fire, Fire
// gets X. Where the receiving slot was empty, as with Pause's second, the other action is left
// with no key.
TEST(Bindings, AKeyBoundTwiceSwapsAndTheGamesOwnKeysAreRefused) {
    struct Case {
        Action action;
        int slot;
        const char* key;
        bool done;
        const char* message;
        // afterwards: (action, slot) -> key name
        std::vector<std::tuple<Action, int, const char*>> then;
    } cases[] = {
        {Action::Fire, 0, "m", true, "M is now Fire", {{Action::Fire, 0, "m"}, {Action::Fire, 1, "z"}}},
        {Action::Bomb,
         1,
         "z",
         true,
         "Z moved from Fire to Bomb; Fire takes X",
         {{Action::Bomb, 1, "z"}, {Action::Fire, 1, "x"}}},
        {Action::Pause, 1, "q", true, "Q moved from Climb to Pause", {{Action::Pause, 1, "q"}, {Action::Climb, 0, ""}}},
        {Action::Climb, 0, "q", true, "Q stays Climb", {{Action::Climb, 0, "q"}}},
        {Action::Climb, 0, "f11", false, "F11 is the game's own key; pick another", {{Action::Climb, 0, "q"}}},
        {Action::Climb, 0, "pad:x", false, "Press a key here (pad buttons go in the pad column)", {}},
        {Action::Climb, PAD_SLOT, "w", false, "Press a pad button here", {}},
        {Action::Climb, PAD_SLOT, "pad:stickup", false, "Pad Stick Up is the game's own key; pick another", {}},
        {Action::Dive,
         PAD_SLOT,
         "pad:dpup",
         true,
         "Pad Up moved from Climb to Dive; Climb takes Pad Down",
         {{Action::Climb, PAD_SLOT, "pad:dpdown"}}},
    };
    for (const Case& c : cases) {
        Bindings b = Bindings::defaults();
        Bindings::Change r = b.bind(c.action, c.slot, *physKeyFromName(c.key));
        EXPECT_EQ(r.done, c.done) << c.key;
        EXPECT_EQ(r.message, c.message) << c.key;
        for (auto [a, slot, key] : c.then) EXPECT_EQ(physKeyName(b.at(a, slot)), key) << c.key << " then";
        // A refusal must leave the whole table as it was, not just the slot that was asked for.
        if (!c.done) {
            EXPECT_EQ(b, Bindings::defaults()) << c.key;
        }
    }
}

TEST(PlayerSettings, ReadBackWithDefaultsForWhatIsMissingOrBroken) {
    Prefs prefs;
    prefs.set("musicVolume", 40);
    prefs.set("sfxVolume", 250);  // out of range
    prefs.set("touchButtons", 2);
    prefs.set("AdsRemoved", 7);  // the rules' key: anything but 0 removes the ads
    prefs.set("bind.fire", SDLK_m);
    // SDL builds such key codes as 1073741824 (bit 30) plus the scancode, so this one is scancode
    // 5000, far beyond SDL's table of 512.
    prefs.set("bind.bomb", 1073746824);  // a scancode past SDL's last: no such key
    prefs.set("pad.fire", SDLK_f);       // a keyboard key in the pad's slot
    prefs.set("bind.pause.2", 0);        // left empty on purpose
    Log log(false);
    PlayerSettings s(prefs, log);
    // Both readers share the log, and the settings are read first; the expected lines below depend
    // on this order.
    PlayerBindings b(prefs, log);
    EXPECT_EQ(s.value(Choice::MusicVolume), 40);
    EXPECT_EQ(s.value(Choice::SfxVolume), 100);
    EXPECT_EQ(s.value(Choice::TouchButtons), 2);
    EXPECT_EQ(s.value(Choice::AdsRemoved), 1);
    EXPECT_EQ(s.value(Choice::AutoFire), 0) << "missing: the default";
    EXPECT_EQ(b.bindings().at(Action::Fire, 0), SDLK_m);
    EXPECT_EQ(b.bindings().at(Action::Bomb, 0), SDLK_b);
    // A stored 0 counts as a choice: the slot stays empty and nothing is logged, unlike the broken
    // values, which fall back with a message.
    EXPECT_EQ(b.bindings().at(Action::Pause, 1), NO_KEY);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"prefs: sfxVolume 250 is not 0-100; using 100",
                                        "prefs: pad.fire 102 is not a key for this slot; using Pad A",
                                        "prefs: bind.bomb 1073746824 is not a key for this slot; using B"}));

    // Climb has Q by default and no stored key of its own here, so the clash is between a stored
    // key and a default one. The whole table falls back, which also drops the valid M for Fire.
    prefs.set("bind.dive", SDLK_q);  // climb has it too: a file like this gets the defaults
    PlayerBindings clash(prefs, log);
    EXPECT_EQ(clash.bindings(), Bindings::defaults());
    EXPECT_EQ(log.lines().back(), "prefs: Q is bound twice; using the default bindings");
}

// An override changes what value() returns but never reaches the prefs, while set() and bind() do
// write. The settings missing from the old file are no fault, so the log stays empty to the end.
TEST(PlayerSettings, ChangesAreWrittenOverridesAreNot) {
    Prefs prefs;
    prefs.set("TopScore", 1200);  // an old file: only the rules' keys
    Log log(false);
    PlayerSettings s(prefs, log);
    PlayerBindings b(prefs, log);
    EXPECT_EQ(s.value(Choice::MusicVolume), 100);
    s.overrideForRun(Choice::MusicVolume, 10);
    EXPECT_EQ(s.value(Choice::MusicVolume), 10);
    EXPECT_EQ(prefs.all().count("musicVolume"), 0u);
    s.set(Choice::ReduceMotion, 5);
    EXPECT_EQ(prefs.get("reduceMotion"), 1) << "kept within range";
    b.bind(Action::Climb, 0, SDLK_w);
    EXPECT_EQ(prefs.get("bind.climb"), SDLK_w);
    // Only Climb was rebound, yet Fire's pad button is in the prefs too: a change writes the other
    // bindings along with its own.
    EXPECT_EQ(prefs.get("pad.fire"), padKey(SDL_CONTROLLER_BUTTON_A));
    b.resetBindings();
    // Resetting stores the default key itself; an erased entry would read back as 0.
    EXPECT_EQ(prefs.get("bind.climb"), SDLK_q);
    EXPECT_TRUE(log.lines().empty());
}

TEST(PlayerSettings, TheNameIsKeptAsTextAndReadBackWhole) {
    auto dir = testing_support::tempDir("name");
    Log log(false);
    {
        // The inner scope ends the first store's life, which writes the file; the second store
        // below can then read it from disk.
        Prefs prefs(dir / "prefs.txt");
        prefs.set("TopScore", 300);
        PlayerSettings s(prefs, log);
        // A default name fills in for a missing one but doesn't count as given by the player.
        s.setDefaultName("login");
        EXPECT_EQ(s.playerName(), "login");
        EXPECT_FALSE(s.nameGiven());
        // White space at both ends goes, including the line break, while the inner quotes and the
        // backslash must survive the trip through the file.
        s.setPlayerName("  Ann \"Ace\" \\ Lee\n  ");
        EXPECT_EQ(s.playerName(), "Ann \"Ace\" \\ Lee");
        s.overrideNameForRun("Guest");
        EXPECT_EQ(s.playerName(), "Guest");
    }
    Prefs again(dir / "prefs.txt");
    EXPECT_EQ(again.text("playerName"), "Ann \"Ace\" \\ Lee") << "the run's override was not written";
    EXPECT_EQ(again.get("TopScore"), 300);
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.txt.unreadable")) << "the file reads back whole";
    PlayerSettings s(again, log);
    EXPECT_TRUE(s.nameGiven());
    EXPECT_TRUE(log.lines().empty());
}

TEST(PlayerSettings, TheEngineFollowsThemEachFrame) {
    testing_support::TestWorld tw;
    tw.loadJson(R"({ "objects": [
      { "id": "cam", "components": [] },
      { "id": "ui", "components": [ { "type": "Canvas" } ], "children": [
        { "id": "climb", "components": [ { "type": "RectTransform" }, { "type": "Button", "touchControl": true } ] },
        { "id": "menu", "components": [ { "type": "RectTransform" }, { "type": "Button" } ] } ] } ] })");
    // Lays the widgets out afresh on each call, with the input's present answer on touch buttons,
    // and looks for the object among the resulting nodes.
    auto shown = [&](const char* id) {
        for (const WidgetNode& n : layoutWidgets(tw.world(), tw->input().showTouchButtons()))
            if (n.object == tw->findByFileId(id)) return true;
        return false;
    };
    // Setting 0 shows the touch buttons only once a touch was noted, 1 shows them without one, and
    // 2 hides them even after one. The rows share one world and nothing here takes a touch back,
    // so the untouched rows must come first.
    struct Case {
        int setting;
        bool touched, shown;
    } cases[] = {{0, false, false}, {1, false, true}, {0, true, true}, {2, true, false}};
    for (const Case& c : cases) {
        tw.settings.set(Choice::TouchButtons, c.setting);
        if (c.touched) tw->input().noteTouch();
        tw.run(1);
        EXPECT_EQ(shown("climb"), c.shown) << c.setting << " " << c.touched;
        // The menu button isn't marked as a touch control, so no setting may hide it.
        EXPECT_TRUE(shown("menu"));
    }

    // Reduce motion: a shake moves nothing.
    SceneObject& cam = *tw->findByFileId("cam");
    // The pass without calm shows that this shake does move the camera; otherwise the zero in the
    // calm pass would prove nothing.
    for (bool calm : {false, true}) {
        tw.settings.set(Choice::ReduceMotion, calm);
        tw.run(1);
        cam.setLocalPosition({});
        tw->tweens().shake(cam, {.x = 0.5f, .time = 0.5f});
        float moved = 0.f;
        // 60 frames of 0.01 s make 0.6 s, so the 0.5 s shake is over before the next pass starts.
        for (int i = 0; i < 60; ++i) {  // past the end of the shake
            tw.run(1);
            moved = std::max(moved, std::fabs(cam.shownPosition().x));
        }
        EXPECT_EQ(moved == 0.f, calm) << calm;
    }

    // A rebinding acts on the next frame.
    tw.bindings.bind(Action::Climb, 0, SDLK_w);
    // The frame between the rebinding and the key press lets the input pick up the new table.
    tw.run(1);
    tw->input().physicalDown(SDLK_w);
    EXPECT_TRUE(tw->input().pressed(Action::Climb));
}

}  // namespace
