// The shipped first stage flown with keys the player has bound: the rules
// read the actions, so climb goes wherever it is bound, and the key it had
// stops climbing (or takes the action it swapped into).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ShippedPlay.hpp"
#include "platform/core/World.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/input/PlayerBindings.hpp"
#include "platform/input/ScriptedInput.hpp"

namespace {

using platform::Action;
using scenes_test::ShippedPlay;

platform::PhysKey key(const char* name) { return *platform::physKeyFromName(name); }

// Where the craft goes while `name` is held for a moment in flight: "up",
// "level" or "down".
std::string heldGoes(ShippedPlay& play, const char* name) {
    play.untilFlying();
    float y0 = play.craft()->position().y;
    play.downPhysical(key(name));
    play.seconds(0.4);
    float dy = play.craft()->position().y - y0;
    play.upPhysical(key(name));
    play.frames(1);
    return dy > 0.2f ? "up" : dy < -0.2f ? "down" : "level";
}

TEST(ShippedRebinding, ClimbGoesWhereverItIsBoundAndTheOldKeyLetsItGo) {
    struct Case {
        const char* what;
        std::optional<const char*> climbKey;  // none: the default bindings
        const char* held;
        const char* goes;
    } cases[] = {
        {"the rules' own key, by default", std::nullopt, "q", "up"},  {"a key bound to climb", "k", "k", "up"},
        {"climb's old key, bound to nothing now", "k", "q", "level"}, {"dive's key, taken by climb", "a", "a", "up"},
        {"climb's old key, swapped into dive", "a", "q", "down"},     {"climb's second key, kept", "k", "up", "up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.held);
        ShippedPlay play("Stage01");
        if (c.climbKey) {
            ASSERT_TRUE(play.tw.bindings.bind(Action::Climb, 0, key(*c.climbKey)).done);
        }
        EXPECT_EQ(heldGoes(play, c.held), c.goes);
    }
}

TEST(ShippedRebinding, AScriptedRunClimbsWithTheReboundKeyAndFliesOn) {
    // A script as a player's --input file plays it: "q" (climb's key by
    // default) does nothing now; "k" held climbs; let go, the craft holds its
    // height and flies on.
    ShippedPlay play("Stage01");
    ASSERT_TRUE(play.tw.bindings.bind(Action::Climb, 0, key("k")).done);
    platform::LoadErrors errors;
    auto script = platform::ScriptedInput::parse("0 down q\n60 up q\n100 down k\n180 up k\n", "climb.txt", errors);
    ASSERT_TRUE(errors.empty()) << platform::describe(errors);
    play.untilFlying();
    const float x0 = play.craft()->position().x;
    std::vector<float> ys;
    for (uint64_t frame = 0; frame <= 400; ++frame) {
        if (frame == 0 || frame == 100 || frame == 181 || frame == 400) ys.push_back(play.craft()->position().y);
        play.tw->input().beginFrame();
        script.apply(frame, play.world());
        play.tw->runFrame(ShippedPlay::DT);
        ASSERT_NE(play.craft(), nullptr) << "the craft died at frame " << frame;
    }
    ASSERT_EQ(ys.size(), 4u);
    EXPECT_NEAR(ys[1], ys[0], 0.05f) << "q no longer climbs";
    EXPECT_GT(ys[2], ys[1] + 0.3f) << "k climbs";
    EXPECT_NEAR(ys[3], ys[2], 0.3f) << "let go, the craft holds about its height";
    EXPECT_GT(play.craft()->position().x, x0 + 2.f) << "and flies on";
}

}  // namespace
