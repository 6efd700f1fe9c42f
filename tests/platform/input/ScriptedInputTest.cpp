/*
 * Checks the text script that stands in for a player. Text is parsed into events ordered by frame,
 * a bad line becomes a load error carrying its line number, and apply() feeds the events due on a
 * given frame into a world's input. Each frame starts with the input's beginFrame(), which ends
 * the last frame's pressed and released edges, and apply() comes after it.
 */
#include <gtest/gtest.h>

#include "platform/input/ScriptedInput.hpp"
#include "support/TestWorld.hpp"

using namespace platform;

TEST(ScriptedInput, ParsesKeysWidgetsAndComments) {
    LoadErrors errors;
    auto s = ScriptedInput::parse(
        "# a comment\n\n3 down q\n3 up q   # same frame\n1 click #play\n4 slide #music 0.1\n4 cancel #play\n", "in.txt",
        errors);
    ASSERT_TRUE(errors.empty()) << describe(errors);
    // Events come out by frame, not by line: the click on frame 1 was written third. Lines sharing
    // a frame keep their written order, so down stays ahead of up.
    ASSERT_EQ(s.events().size(), 5u);
    EXPECT_EQ(s.events()[0].str(), "1 click #play");
    EXPECT_EQ(s.events()[1].str(), "3 down q");
    EXPECT_EQ(s.events()[2].str(), "3 up q");
    EXPECT_EQ(s.events()[3].str(), "4 slide #music 0.100000001") << "written so it reads back as the same float";
    EXPECT_EQ(s.events()[3].value, 0.1f);
    EXPECT_EQ(s.events()[4].str(), "4 cancel #play");
}

TEST(ScriptedInput, EachBadLineIsAnErrorWithItsNumber) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"x down q", "expected a frame number"},
        {"5 hover q", "unknown event \"hover\""},
        {"5 down zz", "unknown key \"zz\""},
        {"5 click play", "expected \"#id\""},
        {"5 down q extra", "unexpected \"extra\""},
        {"5 slide #music", "expected the slider's new value"},
        {"5 slide #music loud", "expected the slider's new value"},
        {"5 slide #music nan", "expected the slider's new value"},
        {"5 slide #music 1 2", "unexpected \"2\""},
    };
    for (auto& c : cases) {
        LoadErrors errors;
        ScriptedInput::parse(std::string("1 down a\n") + c.line + "\n", "in.txt", errors);
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_EQ(errors[0].path, "line 2") << c.line;
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].str();
    }
}

TEST(ScriptedInput, PressAndReleaseLastOneFrameHeldBetween) {
    testing_support::TestWorld tw;
    LoadErrors errors;
    auto s = ScriptedInput::parse("2 down space\n4 up space\n6 down q\n6 up q\n", "in.txt", errors);
    struct Expect {
        bool held, pressed, released;
    };
    // One entry per frame, starting at frame 1. Down on 2 and up on 4 give held on frames 2 and 3
    // only.
    Expect space[] = {{false, false, false}, {true, true, false},   {true, false, false},
                      {false, false, true},  {false, false, false}, {false, false, false}};
    for (uint64_t f = 1; f <= 6; ++f) {
        tw->input().beginFrame();
        s.apply(f, tw.world());
        auto& e = space[f - 1];
        EXPECT_EQ(tw->input().held(Action::Fire), e.held) << f;
        EXPECT_EQ(tw->input().pressed(Action::Fire), e.pressed) << f;
        EXPECT_EQ(tw->input().released(Action::Fire), e.released) << f;
    }
    // Down and up in one frame: both edges seen, not held.
    EXPECT_TRUE(tw->input().pressed(Action::Climb));
    EXPECT_TRUE(tw->input().released(Action::Climb));
    EXPECT_FALSE(tw->input().held(Action::Climb));
}
