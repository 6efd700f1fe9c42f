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

// One row is one frame: the events that arrive in it and the state expected once they are in. The
// rows share one Input, so each depends on those before it.
struct Frame {
    const char* events;  // 'd' down, 'u' up, in order
    bool held, pressed, released;
};

TEST(Input, PressedAndReleasedLastExactlyOneFrame) {
    const Frame frames[] = {
        {"", false, false, false}, {"d", true, true, false},  {"", true, false, false},
        {"d", true, false, false},  // a repeat while held is no new press
        {"u", false, false, true}, {"", false, false, false}, {"du", false, true, true},
        {"d", true, true, false},  {"ud", true, true, true},  {"", true, false, false},
    };
    Input in;
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        // This ends the previous frame's pressed and released but leaves held alone, so it must
        // come before the frame's own events. In the row "ud" the key is still held from the row
        // before: it is released and pressed again within one frame, and all three states are
        // true.
        in.beginFrame();
        for (const char* e = frames[i].events; *e; ++e) *e == 'd' ? in.keyDown(Action::Fire) : in.keyUp(Action::Fire);
        EXPECT_EQ(in.held(Action::Fire), frames[i].held) << "frame " << i;
        EXPECT_EQ(in.pressed(Action::Fire), frames[i].pressed) << "frame " << i;
        EXPECT_EQ(in.released(Action::Fire), frames[i].released) << "frame " << i;
        // Only Fire gets events, so another action must stay untouched throughout.
        EXPECT_FALSE(in.held(Action::Climb));
    }
}

TEST(Input, PhysicalKeysPressTheGameKeysTheyAreBoundTo) {
    // Default bindings plus the fixed menu keys; a key held from two places
    // (keyboard and pad) goes up only when both let go.
    constexpr std::nullopt_t NONE = std::nullopt;
    // A key's action and its menu key are independent, and either may be missing: "up" climbs and
    // moves up a menu, "w" only moves in the menu, and "f1" does neither.
    const struct {
        const char* name;
        KeyMeaning meaning;
    } cases[] = {
        {"q", {Action::Climb, NONE}},
        {"up", {Action::Climb, MenuKey::Up}},
        {"w", {NONE, MenuKey::Up}},
        {"a", {Action::Dive, NONE}},
        {"down", {Action::Dive, MenuKey::Down}},
        {"s", {NONE, MenuKey::Down}},
        {"space", {Action::Fire, MenuKey::Accept}},
        {"z", {Action::Fire, NONE}},
        {"return", {NONE, MenuKey::Accept}},
        {"keypad_enter", {NONE, MenuKey::Accept}},
        {"b", {Action::Bomb, NONE}},
        {"x", {Action::Bomb, NONE}},
        {"p", {Action::Pause, NONE}},
        {"escape", {Action::Exit, MenuKey::Back}},
        {"e", {Action::Exit, NONE}},
        {"backspace", {NONE, MenuKey::Back}},
        {"left", {NONE, MenuKey::Left}},
        {"right", {NONE, MenuKey::Right}},
        {"pad:a", {Action::Fire, MenuKey::Accept}},
        {"pad:b", {Action::Bomb, MenuKey::Back}},
        {"pad:dpup", {Action::Climb, MenuKey::Up}},
        {"pad:stickdown", {Action::Dive, MenuKey::Down}},
        {"pad:start", {Action::Exit, NONE}},
        {"pad:back", {Action::Pause, NONE}},
        {"f1", {NONE, NONE}},
    };
    for (auto& c : cases) {
        auto k = physKeyFromName(c.name);
        ASSERT_TRUE(k) << c.name;
        // The name must survive the way to a key and back, spelled the same.
        EXPECT_EQ(physKeyName(*k), c.name);
        // Each key gets a new Input, so a press left from the key before cannot hide a wrong
        // binding.
        Input in;
        in.physicalDown(*k, isPadKey(*k) ? 3 : Input::KEYBOARD);
        for (std::size_t g = 0; g < ACTION_COUNT; ++g) {
            Action a = static_cast<Action>(g);
            // Every action is checked, not just the bound one, so a key that also presses
            // something else fails. An empty meaning equals no action, so there all of them must
            // be unpressed.
            EXPECT_EQ(in.pressed(a), c.meaning.action == a) << c.name << " -> " << actionName(a);
        }
        for (std::size_t g = 0; g < MENU_KEY_COUNT; ++g) {
            MenuKey m = static_cast<MenuKey>(g);
            EXPECT_EQ(in.pressed(m), c.meaning.menu == m) << c.name << " -> menu key " << g;
        }
        EXPECT_EQ(in.anyPressed(), c.meaning.action || c.meaning.menu) << c.name;
    }
    // Near misses such as "esc" for "escape", or the pad prefix with nothing after it, give no key
    // rather than the closest one.
    for (const char* unknown : {"", "esc", "spacebar", "pad:x2", "pad:", "\301a"})  // stray bytes: no key
        EXPECT_EQ(physKeyFromName(unknown), std::nullopt) << unknown;

    // Climb is held from two sources, the up arrow and pad 0. Letting go of the arrow leaves the
    // pad's hold in place. Releasing the whole device ends the last hold, and that counts as a
    // normal release.
    Input in;
    in.physicalDown(SDLK_UP);
    in.physicalDown(padKey(SDL_CONTROLLER_BUTTON_DPAD_UP), 0);
    in.physicalUp(SDLK_UP);
    EXPECT_TRUE(in.held(Action::Climb)) << "the pad still holds climb";
    in.releaseDevice(0);
    EXPECT_FALSE(in.held(Action::Climb));
    EXPECT_TRUE(in.released(Action::Climb));
}

TEST(Input, AConsumedKeyStopsActingWithoutARelease) {
    Input in;
    in.physicalDown(SDLK_SPACE);
    // Space means both Accept and Fire. Consuming it as a menu key must stop the action as well,
    // or the key that confirms a menu would also fire a shot in the same frame.
    in.consume(MenuKey::Accept);
    EXPECT_FALSE(in.pressed(Action::Fire));
    EXPECT_FALSE(in.held(Action::Fire));
    EXPECT_FALSE(in.released(Action::Fire));
    in.beginFrame();
    // The key was still down physically when it was consumed. Its later release must pass unseen,
    // yet it has to end the consumed state so that the next press counts.
    in.physicalUp(SDLK_SPACE);
    EXPECT_FALSE(in.released(Action::Fire)) << "a consumed hold lets go of nothing";
    in.physicalDown(SDLK_SPACE);
    EXPECT_TRUE(in.pressed(Action::Fire)) << "the next press acts again";
}

TEST(Input, AutoFireRepeatsThePressWhileTheFireKeyIsHeld) {
    for (bool autoFire : {false, true}) {
        Input in;
        in.autoFire = autoFire;
        in.physicalDown(SDLK_SPACE);
        int presses = 0;
        for (int frame = 0; frame < 100; ++frame) {  // one second
            // The press is counted before beginFrame clears it, so the first pass sees the one
            // from physicalDown. advance comes after beginFrame, so a press it adds lasts until
            // the next pass reads it.
            if (in.pressed(Action::Fire)) ++presses;
            in.beginFrame();
            in.advance(0.01);
        }
        // With auto fire the first press is followed by one for each full interval within the
        // second. An interval of 0.3 s, for example, would give 1 + 3 = 4 presses. Without it,
        // holding the key stays a single press.
        EXPECT_EQ(presses, autoFire ? 1 + static_cast<int>(1.0 / Input::AUTO_FIRE_SECONDS) : 1) << autoFire;
    }
}

TEST(Input, ACaptureTakesTheNextKeyInsteadOfActing) {
    Input in;
    in.capture();
    in.physicalDown(SDLK_q);
    // The captured key is kept for the caller to read and does not reach the action it is bound
    // to.
    EXPECT_EQ(in.captured(), PhysKey{SDLK_q});
    EXPECT_FALSE(in.held(Action::Climb));
    in.endCapture();
    // The key went down during the capture, so no action was ever held by it, and letting go must
    // not report a release.
    in.physicalUp(SDLK_q);
    EXPECT_FALSE(in.released(Action::Climb));
}

TEST(Input, ReleaseAllLetsHeldKeysGoOnce) {
    Input in;
    in.keyDown(Action::Climb);
    in.keyDown(Action::Exit);
    // This makes the two presses a frame old, so the releases below come from releaseAll alone.
    // Dive was not down and must not report one.
    in.beginFrame();
    in.releaseAll();
    EXPECT_TRUE(in.released(Action::Climb));
    EXPECT_TRUE(in.released(Action::Exit));
    EXPECT_FALSE(in.released(Action::Dive));
    EXPECT_FALSE(in.held(Action::Climb));
}

TEST(Input, TheWorldSeesTheFrameState) {
    testing_support::TestWorld tw;
    tw->input().physicalDown(SDLK_e);
    tw->runFrame(0.01);
    // The press is still visible after the frame it arrived in has run. It is the next frame that
    // turns it into a plain hold.
    EXPECT_TRUE(tw->input().pressed(Action::Exit));
    tw.run(1);
    EXPECT_TRUE(tw->input().held(Action::Exit));
    EXPECT_FALSE(tw->input().pressed(Action::Exit));
}

}  // namespace
