// Key state per frame: pressed and released last one frame, held in between.
#include <gtest/gtest.h>

#include "platform/Input.hpp"
#include "support/TestWorld.hpp"

using namespace platform;

namespace {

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
        in.beginFrame();
        for (const char* e = frames[i].events; *e; ++e) *e == 'd' ? in.keyDown(Key::Space) : in.keyUp(Key::Space);
        EXPECT_EQ(in.held(Key::Space), frames[i].held) << "frame " << i;
        EXPECT_EQ(in.pressed(Key::Space), frames[i].pressed) << "frame " << i;
        EXPECT_EQ(in.released(Key::Space), frames[i].released) << "frame " << i;
        EXPECT_FALSE(in.held(Key::Q));
    }
}

TEST(Input, KeysByNameAndByCode) {
    const std::pair<const char*, Key> named[] = {
        {"q", Key::Q}, {"a", Key::A}, {"space", Key::Space}, {"b", Key::B}, {"e", Key::E}, {"escape", Key::Escape}};
    for (auto [name, key] : named) {
        EXPECT_EQ(keyFromName(name), key) << name;
        EXPECT_EQ(keyName(key), name);
    }
    for (const char* unknown : {"", "Q", "esc", "spacebar"}) EXPECT_EQ(keyFromName(unknown), std::nullopt) << unknown;
}

TEST(Input, ReleaseAllLetsHeldKeysGoOnce) {
    Input in;
    in.keyDown(Key::Q);
    in.keyDown(Key::Escape);
    in.beginFrame();
    in.releaseAll();
    EXPECT_TRUE(in.released(Key::Q));
    EXPECT_TRUE(in.released(Key::Escape));
    EXPECT_FALSE(in.released(Key::A));
    EXPECT_FALSE(in.held(Key::Q));
}

TEST(Input, TheWorldSeesTheFrameState) {
    testing_support::TestWorld tw;
    tw->input().keyDown(Key::E);
    tw->runFrame(0.01);
    EXPECT_TRUE(tw->input().pressed(Key::E));
    tw.run(1);
    EXPECT_TRUE(tw->input().held(Key::E));
    EXPECT_FALSE(tw->input().pressed(Key::E));
}

}  // namespace
