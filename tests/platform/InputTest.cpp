// Key state per frame: pressed and released last one frame, held in between;
// physical keys through the bindings.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/input/Input.hpp"
#include "platform/input/KeyNames.hpp"
#include "support/TestWorld.hpp"

using namespace platform;

namespace {

// Drives Input directly, first with game keys and then with physical keys that pass through the
// bindings, and checks what held, pressed and released answer. The common order is beginFrame,
// which ends the last frame's presses and releases, then the key events, then the questions. Later
// tests cover the ways a key is kept from acting or let go without its own key-up, and the last
// one reads the same state through a world.
struct Frame {
    const char* events;  // 'd' down, 'u' up, in order
    bool held, pressed, released;
};

TEST(Input, PressedAndReleasedLastExactlyOneFrame) {
    // All rows run on one Input, so each starts from the hold the row before left. "du" is a whole
    // tap inside one frame: both edges show although the key ends up not held. "ud" starts with
    // the key held from the row above, so it shows both edges and ends held.
    const Frame frames[] = {
        {"", false, false, false}, {"d", true, true, false},  {"", true, false, false},
        {"d", true, false, false},  // a repeat while held is no new press
        {"u", false, false, true}, {"", false, false, false}, {"du", false, true, true},
        {"d", true, true, false},  {"ud", true, true, true},  {"", true, false, false},
    };
    Input in;
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        in.beginFrame();
        for (const char* e = frames[i].events; *e; ++e) *e == 'd' ? in.keyDown(Key::Space) : in.keyUp(Key::Space);
        EXPECT_EQ(in.held(Key::Space), frames[i].held) << "frame " << i;
        EXPECT_EQ(in.pressed(Key::Space), frames[i].pressed) << "frame " << i;
        EXPECT_EQ(in.released(Key::Space), frames[i].released) << "frame " << i;
        EXPECT_FALSE(in.held(Key::Q));
    }
}

TEST(Input, PhysicalKeysPressTheGameKeysTheyAreBoundTo) {
    // Default bindings plus the fixed menu keys; a key held from two places
    // (keyboard and pad) goes up only when both let go.
    const struct {
        const char* name;
        std::vector<Key> keys;
    } cases[] = {
        {"q", {Key::Q}},           {"up", {Key::Q, Key::MenuUp}},        {"w", {Key::MenuUp}},
        {"a", {Key::A}},           {"down", {Key::A, Key::MenuDown}},    {"s", {Key::MenuDown}},
        {"space", {Key::Space, Key::MenuAccept}}, {"z", {Key::Space}},   {"return", {Key::MenuAccept}},
        {"keypad_enter", {Key::MenuAccept}},      {"b", {Key::B}},       {"x", {Key::B}},
        {"p", {Key::Pause}},       {"escape", {Key::Escape, Key::MenuBack}}, {"e", {Key::Escape}},
        {"backspace", {Key::MenuBack}},           {"left", {Key::MenuLeft}}, {"right", {Key::MenuRight}},
        {"pad:a", {Key::Space, Key::MenuAccept}}, {"pad:b", {Key::B, Key::MenuBack}},
        {"pad:dpup", {Key::Q, Key::MenuUp}},      {"pad:stickdown", {Key::A, Key::MenuDown}},
        {"pad:start", {Key::Escape}},             {"pad:back", {Key::Pause}}, {"f1", {}},
    };
    for (auto& c : cases) {
        auto k = physKeyFromName(c.name);
        ASSERT_TRUE(k) << c.name;
        // The name must survive the trip to a key and back, so each name in the table has to be
        // the one physKeyName gives.
        EXPECT_EQ(physKeyName(*k), c.name);
        Input in;
        in.physicalDown(*k, isPadKey(*k) ? 3 : Input::KEYBOARD);
        // Going through all game keys, not just the listed ones, also catches a binding too many;
        // "f1" is a known key that must press nothing.
        for (std::size_t g = 0; g < KEY_COUNT; ++g) {
            Key key = static_cast<Key>(g);
            bool bound = std::find(c.keys.begin(), c.keys.end(), key) != c.keys.end();
            EXPECT_EQ(in.pressed(key), bound) << c.name << " -> " << keyName(key);
        }
    }
    for (const char* unknown : {"", "esc", "spacebar", "pad:x2", "pad:", "\301a"})  // stray bytes: no key
        EXPECT_EQ(physKeyFromName(unknown), std::nullopt) << unknown;

    Input in;
    in.physicalDown(SDLK_UP);
    in.physicalDown(padKey(SDL_CONTROLLER_BUTTON_DPAD_UP), 0);
    // Climb has two holders here, the arrow key and pad 0. Letting go of the arrow leaves one, and
    // releaseDevice(0) drops the last, which is when the release shows.
    in.physicalUp(SDLK_UP);
    EXPECT_TRUE(in.held(Key::Q)) << "the pad still holds climb";
    in.releaseDevice(0);
    EXPECT_FALSE(in.held(Key::Q));
    EXPECT_TRUE(in.released(Key::Q));
}

TEST(Input, AConsumedKeyStopsActingWithoutARelease) {
    Input in;
    in.physicalDown(SDLK_SPACE);
    // The space bar presses both Space and MenuAccept. Consuming MenuAccept must silence Space as
    // well, or one key press would act in a menu and also fire.
    in.consume(Key::MenuAccept);
    EXPECT_FALSE(in.pressed(Key::Space));
    EXPECT_FALSE(in.held(Key::Space));
    EXPECT_FALSE(in.released(Key::Space));
    in.beginFrame();
    in.physicalUp(SDLK_SPACE);
    EXPECT_FALSE(in.released(Key::Space)) << "a consumed hold lets go of nothing";
    in.physicalDown(SDLK_SPACE);
    EXPECT_TRUE(in.pressed(Key::Space)) << "the next press acts again";
}

TEST(Input, AutoFireRepeatsThePressWhileTheFireKeyIsHeld) {
    for (bool autoFire : {false, true}) {
        Input in;
        in.autoFire = autoFire;
        in.physicalDown(SDLK_SPACE);
        int presses = 0;
        for (int frame = 0; frame < 100; ++frame) {  // one second
            // The press is read before any time passes, so the first one counts even without
            // auto-fire; that is the 1 in the expected number.
            if (in.pressed(Key::Space)) ++presses;
            // beginFrame has to come before advance: a repeat made by advance must last until the
            // top of the next turn, and beginFrame would wipe it.
            in.beginFrame();
            in.advance(0.01);
        }
        EXPECT_EQ(presses, autoFire ? 1 + static_cast<int>(1.0 / Input::AUTO_FIRE_SECONDS) : 1) << autoFire;
    }
}

TEST(Input, ACaptureTakesTheNextKeyInsteadOfActing) {
    Input in;
    in.capture();
    in.physicalDown(SDLK_q);
    EXPECT_EQ(in.captured(), PhysKey{SDLK_q});
    EXPECT_FALSE(in.held(Key::Q));
    in.endCapture();
    // The capture is already over when the key goes up. As Q was never held, the late key-up must
    // not show as a release.
    in.physicalUp(SDLK_q);
    EXPECT_FALSE(in.released(Key::Q));
}

TEST(Input, ReleaseAllLetsHeldKeysGoOnce) {
    Input in;
    in.keyDown(Key::Q);
    in.keyDown(Key::Escape);
    // Starts a new frame so that the keys are plain holds, no longer fresh presses, when
    // releaseAll lets them go.
    in.beginFrame();
    in.releaseAll();
    EXPECT_TRUE(in.released(Key::Q));
    EXPECT_TRUE(in.released(Key::Escape));
    EXPECT_FALSE(in.released(Key::A));
    EXPECT_FALSE(in.held(Key::Q));
}

TEST(Input, TheWorldSeesTheFrameState) {
    testing_support::TestWorld tw;
    tw->input().physicalDown(SDLK_e);
    // The key goes down before the frame runs, and runFrame by itself does not end the press, so
    // it can still be read afterwards. The next step, tw.run(1), does begin a new frame: the hold
    // stays and the press is gone.
    tw->runFrame(0.01);
    EXPECT_TRUE(tw->input().pressed(Key::Escape));
    tw.run(1);
    EXPECT_TRUE(tw->input().held(Key::Escape));
    EXPECT_FALSE(tw->input().pressed(Key::Escape));
}

}  // namespace
