/*
 * Checks the autopilot from its decision up to its keys. The Planner tests hand plan() a made-up
 * Situation of boxes and compare the steer it returns and how long the way stays clear. The Pilot
 * tests run a whole scene and look at the held actions, then at what real input does to the demo.
 * The last test covers AttractMode, which starts a demo scene after an idle wait.
 */
#include <gtest/gtest.h>

#include "pilot/Planner.hpp"
#include "platform/input/Input.hpp"
#include "support/TestWorld.hpp"

using namespace pilot;
using testing_support::TestWorld;

namespace {

// A craft 0.8 by 0.4 at the origin, flying right at 2 units per second.
Situation open() {
    Situation s;
    s.craft = {-0.4f, -0.2f, 0.4f, 0.2f};
    return s;
}

// Corners come as left, bottom, right, top. Despite its name it also builds shots, through the
// velocity, and prizes.
Seen wall(float minX, float minY, float maxX, float maxY, float vx = 0.f, float vy = 0.f) {
    return {{minX, minY, maxX, maxY}, vx, vy};
}

}  // namespace

TEST(Planner, SteersAroundWhatItSees) {
    struct Case {
        const char* what;
        // The pillars leave a gap from y 1.0 to 2.6 for a craft 0.4 high. In the shot's case the
        // second box has its top at -0.5, just 0.3 under the craft, which shuts the way down and
        // leaves Climb as the one right answer.
        std::vector<Seen> hazards;
        std::vector<Seen> prizes;
        Steer expected;
    } cases[] = {
        {"nothing ahead: fly level", {}, {}, Steer::Hold},
        {"wall ahead, gap above", {wall(3.5f, -5.f, 4.5f, 1.5f)}, {}, Steer::Climb},
        {"wall ahead, gap below", {wall(3.5f, -1.5f, 4.5f, 5.f)}, {}, Steer::Sink},
        {"gap between two pillars, above",
         {wall(3.5f, -5.f, 4.5f, 1.f), wall(3.5f, 2.6f, 4.5f, 5.f)},
         {},
         Steer::Climb},
        {"a shot coming level from the right",
         {wall(5.f, -0.1f, 5.3f, 0.1f, -6.f), wall(0.f, -5.f, 9.f, -0.5f)},
         {},
         Steer::Climb},
        {"a prize up ahead, nothing in the way", {}, {wall(1.2f, 1.9f, 1.5f, 2.2f)}, Steer::Climb},
        {"a wall behind does not matter", {wall(-3.f, -5.f, -1.f, 5.f)}, {}, Steer::Hold},
    };
    // Shared by all the cases, so an answer must depend on the situation passed in and not on the
    // one before.
    Planner planner;
    for (const Case& c : cases) {
        Situation s = open();
        s.hazards = c.hazards;
        s.prizes = c.prizes;
        Plan p = planner.plan(s);
        EXPECT_EQ(p.steer, c.expected) << c.what;
        // Every case has a way through, so the chosen path must stay clear for the planner's full
        // look-ahead.
        EXPECT_FLOAT_EQ(p.clearFor, Planner::HORIZON) << c.what;
    }
}

TEST(Planner, AWallWithNoGapIsReportedNotHidden) {
    Situation s = open();
    // From y -6 to 6 there is no way round. The nose at 0.4 is 0.6 from the wall, 0.3 s at speed
    // 2, and a margin only shortens that.
    s.hazards = {wall(1.f, -6.f, 2.f, 6.f)};
    Plan p = Planner().plan(s);
    // The craft's nose meets the wall after (1 - 0.4 - margin) / 2 seconds.
    EXPECT_LT(p.clearFor, 0.3f);
}

TEST(Planner, KeepsInsideTheView) {
    Situation s = open();
    s.ceilingY = 0.5f;  // the top of the view is just above the craft
    // The box's top at -1 lies below the craft's level path, so climbing is not needed, and the
    // ceiling leaves 0.3 above the craft. Hold and Sink both pass.
    s.hazards = {wall(1.5f, -5.f, 2.5f, -1.f)};
    EXPECT_NE(Planner().plan(s).steer, Steer::Climb);
}

namespace {

// A stand-in craft: tagged "Player" with a box outline, and the camera.
const char* SCENE = R"({ "objects": [
  { "id": "cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
  { "id": "pilot", "components": [ { "type": "Pilot", "returnScene": "Title" } ] },
  { "id": "craft", "tag": "Player", "position": [0, 0, 0],
    "components": [ { "type": "BoxCollider", "size": [0.8, 0.4, 0], "isTrigger": true } ] },
  { "id": "wall", "tag": "Block", "position": [2, -2.5, 0],
    "components": [ { "type": "BoxCollider", "size": [1, 6, 0] } ] }
] })";

}  // namespace

// The wall spans y -5.5 to 0.5 and starts at x 1.5, so it blocks level flight at y 0 and the near
// way past is over its top.
TEST(Pilot, ActsThroughTheKeysOnly) {
    TestWorld tw;
    tw.loadJson(SCENE, "Demo");
    tw.run(2);
    EXPECT_TRUE(tw->input().held(platform::Action::Climb)) << "a wall below the gap ahead: climb";
    EXPECT_FALSE(tw->input().held(platform::Action::Dive));
    EXPECT_EQ(tw->sceneName(), "Demo");
}

TEST(Pilot, AnyInputOfARealPlayerEndsTheDemo) {
    TestWorld tw({testing_support::fixture("pilot")});
    tw.loadJson(SCENE, "Demo");
    tw.run(2);
    tw->input().beginFrame();
    // Noted after beginFrame() and before the frame runs, so it belongs to the input the pilot
    // sees in that frame.
    tw->input().noteActivity();
    tw->runFrame(testing_support::FRAME);
    tw.run(2);
    EXPECT_EQ(tw->sceneName(), "Title");
    EXPECT_FALSE(tw->input().held(platform::Action::Climb)) << "the pilot lets go of its keys";
}

TEST(AttractMode, StartsTheDemoAfterTwentyIdleSeconds) {
    TestWorld tw({testing_support::fixture("pilot")});
    tw.loadJson(R"({ "objects": [ { "components": [ { "type": "AttractMode", "demoScene": "Title" } ] } ] })",
                "Tite_New");
    // One second short of the wait. After the key press another 19.5 s pass, 38.5 s in all, and
    // the title still stands; 0.6 s more makes 20.1 s since the press and the demo loads.
    tw.runFor(19.0);
    tw->input().beginFrame();
    tw->input().keyDown(platform::Action::Fire);  // a touch restarts the wait
    tw->runFrame(testing_support::FRAME);
    tw.runFor(19.5);
    EXPECT_EQ(tw->sceneName(), "Tite_New");
    tw.runFor(0.6);
    EXPECT_EQ(tw->sceneName(), "Title");
}
