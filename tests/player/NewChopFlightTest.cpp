// The trigger craft's entry, respawn hold, steering, shots and bombs.
#include <gtest/gtest.h>

#include "platform/physics/Body.hpp"
#include "platform/physics/Collider.hpp"
#include "player/FreBull.hpp"
#include "player/NewChop_Ctrl.hpp"
#include "player/PlayerTestSupport.hpp"
#include "state/SharedState.hpp"

namespace {

using namespace player_test;
using A = state::AppManagerState;
using C = state::CtrlButtonsState;

// Steering shows up in the body's gravity scale: negative climbs, positive sinks, 0 holds the
// height. The craft must carry a Body, since the result of get is dereferenced unchecked.
float gravityOf(SceneObject& craft) { return craft.get<platform::Body>()->gravityScale; }
bool colliderOn(SceneObject& craft) { return craft.get<platform::PolygonCollider>()->enabled(); }

// One craft is run through the whole entry with no input and stopped at each moment to compare its
// pose, collider and gravity.
TEST(NewChopFlight, EntryTimeline) {
    // Started in frame 1, at 0.01 s: every time below is counted from there.
    struct Moment {
        // Rows must be in rising order, because the loop runs only the difference to the row
        // before: 0.40 s first, then 1.35 - 0.40 = 0.95 s.
        double at;  // seconds since start
        float y, zDegrees;
        bool collider, flying;
    };
    // The heights fit a rise of 1 unit/s that begins at 1 s: 0.35 at 1.35 s, 0.98 at 1.98 s, 1.5
    // at 2.5 s, and the full 2 units from 3 s on.
    const std::vector<Moment> timeline = {
        {0.40, 0.f, 0.f, false, false},       // resting
        {1.35, 0.35f, -10.f, false, false},   // tilting and rising
        {1.98, 0.98f, -17.4f, false, false},  // collider still off
        {2.50, 1.5f, -20.f, true, false},     // collider on from 2 s
        {3.20, 2.f, -17.76f, true, false},    // up 2 units, tilting back
        {4.00, 2.f, -8.35f, true, true},      // flying from 3.5 s while the tilt runs
        {5.00, 2.f, 0.f, true, true},
    };
    PlayerWorld tw;
    SceneObject& craft = tw.startWith("craft");
    double now = 0.0;
    for (const Moment& m : timeline) {
        SCOPED_TRACE(m.at);
        tw.runFor(m.at - now);
        now = m.at;
        // At 1 unit/s a 0.01 s frame lifts the craft 0.01, so the tolerance allows about two
        // frames of lag.
        EXPECT_NEAR(craft.position().y, m.y, 0.02f);
        EXPECT_NEAR(craft.eulerAngles().z, m.zDegrees, 0.25f);
        EXPECT_EQ(colliderOn(craft), m.collider);
        // Gravity stays at zero even in the flying rows, because no key or control is used here.
        EXPECT_FLOAT_EQ(gravityOf(craft), 0.f);
        // Flight moves it right at 2 units/s; the shown pose lags a step or two.
        if (m.flying)
            EXPECT_NEAR(craft.position().x, 2.f * (m.at - 3.5f), 0.1f);
        else
            EXPECT_FLOAT_EQ(craft.position().x, 0.f);
    }
    EXPECT_TRUE(craft.get<platform::Body>()->freezeRotation);
}

TEST(NewChopFlight, InputWaitsForFlightAndOnScreenRequestsAreKept) {
    PlayerWorld tw;
    SceneObject& craft = tw.startWith("craft");
    C::shoot = true;  // an on-screen request made during the entry waits for flight
    tw.runFor(3.4);   // 3.41 s
    // This press falls at 3.42 s, before flight begins, so it must leave the gravity scale alone;
    // unlike the on-screen request it is not kept.
    tw.frame({down(Action::Climb)});
    EXPECT_FLOAT_EQ(gravityOf(craft), 0.f);
    EXPECT_TRUE(C::shoot);
    EXPECT_EQ(tw.count("shot"), 0);
    // The key has to come up again so that the climb further down is a new press.
    tw.frame({up(Action::Climb)});
    tw.runFor(0.1);  // AllwFly ran at 3.51 s, after that frame's own frame work
    EXPECT_FALSE(C::shoot);
    EXPECT_EQ(tw.count("shot"), 1);
    tw.frame({down(Action::Climb)});
    EXPECT_FLOAT_EQ(gravityOf(craft), -12.5f);
}

// The respawn prefab skips the long entry: its height is frozen at first, a key pressed at 0.07 s
// does nothing, and one pressed at 0.14 s steers. The collider still takes about 2 s to come on.
TEST(NewChopFlight, RespawnHoldFreezesHeightAndFliesAfterATenthOfASecond) {
    PlayerWorld tw;
    SceneObject& craft = tw.startWith("craft_respawn");
    auto& body = *craft.get<platform::Body>();
    EXPECT_TRUE(body.freezeY);
    tw.run(5);
    tw.frame({down(Action::Dive)});
    EXPECT_FLOAT_EQ(body.gravityScale, 0.f);
    tw.frame({up(Action::Dive)});
    tw.run(5);  // 0.13 s
    EXPECT_FALSE(body.freezeY);
    EXPECT_TRUE(body.freezeRotation);
    tw.frame({down(Action::Dive)});
    EXPECT_FLOAT_EQ(body.gravityScale, 12.5f);
    EXPECT_FALSE(colliderOn(craft));
    // The clock stood at 0.14 s, so this ends at 2.04 s, just past the moment the collider is
    // switched on.
    tw.runFor(1.9);
    EXPECT_TRUE(colliderOn(craft));
}

// Entry i of scales is the result expected after entry i of frames, so both lists need the same
// length. An empty inner list is a frame without key events, in which a key pressed earlier is
// still held.
struct SteerCase {
    const char* name;
    bool up, dwn;                               // on-screen flags held throughout
    std::vector<std::vector<KeyEvent>> frames;  // key events, one list per frame
    std::vector<float> scales;                  // gravity scale after each frame
};

// Keys act only in the frame they go down or up, while the on-screen flags act in every frame they
// are set. That is why a dive press beats the climb control in its own frame and loses to it in
// the next, giving D, then U.
TEST(NewChopFlight, SteeringByKeysAndControls) {
    const float U = -12.5f, D = 12.5f;
    const std::vector<SteerCase> cases = {
        {"q climbs and holding keeps it", false, false, {{down(Action::Climb)}, {}, {}}, {U, U, U}},
        {"a sinks", false, false, {{down(Action::Dive)}, {}}, {D, D}},
        {"releasing q holds the height", false, false, {{down(Action::Climb)}, {up(Action::Climb)}}, {U, 0}},
        {"q and a in one frame: sink wins", false, false, {{down(Action::Climb), down(Action::Dive)}}, {D}},
        {"press and release in one frame holds", false, false, {{down(Action::Climb), up(Action::Climb)}}, {0}},
        {"releasing a while q is held stops the climb",
         false,
         false,
         {{down(Action::Climb)}, {down(Action::Dive)}, {up(Action::Dive)}, {}},
         {U, D, 0, 0}},
        {"climb control", true, false, {{}, {}}, {U, U}},
        {"climb control overrides a key for one frame", true, false, {{down(Action::Dive)}, {}}, {D, U}},
        {"a release zeroes even under the climb control",
         true,
         false,
         {{down(Action::Dive), up(Action::Dive)}, {}},
         {0, U}},
        {"dive control", false, true, {{down(Action::Climb)}, {}}, {D, D}},
        {"both controls: sink", true, true, {{}, {}}, {D, D}},
    };
    for (const SteerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world and input, so a key left held by one case cannot steer the
        // next.
        PlayerWorld tw;
        SceneObject& craft = tw.startWith("craft_respawn");
        // Waits out the respawn hold of about 0.1 s; input before that would be ignored and frame
        // 0 would not match.
        tw.runFor(0.2);
        C::Up = c.up;
        C::dwn = c.dwn;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            tw.frame(c.frames[i]);
            EXPECT_FLOAT_EQ(gravityOf(craft), c.scales[i]) << "frame " << i;
        }
    }
}

// The names are compared as an ordered list, so with both power-ups on shot_mf must be created
// before shot_qf. The gauge flag is expected only for the plain shot.
struct ShotCase {
    bool mfre, qfre;
    std::vector<std::string> spawned;
    bool gauge;
};

TEST(NewChopFlight, ShotsByPowerUpState) {
    const std::vector<ShotCase> cases = {
        {false, false, {"shot"}, true},
        {true, false, {"shot_mf"}, false},
        {false, true, {"shot_qf"}, false},
        {true, true, {"shot_mf", "shot_qf"}, false},
    };
    for (const ShotCase& c : cases) {
        for (bool byKey : {true, false}) {
            SCOPED_TRACE(std::string("mfre ") + (c.mfre ? "on" : "off") + ", qfre " + (c.qfre ? "on" : "off") +
                         (byKey ? ", space" : ", shoot control"));
            PlayerWorld tw;
            // Placed away from the origin, so a shot spawned without regard to the craft's
            // position fails the muzzle checks.
            SceneObject& craft = tw.startWith("craft_respawn", {3.f, 1.f, 0.f});
            tw.runFor(0.2);
            // Power-ups are set after the start because a new craft clears them.
            A::SW_Mfre = c.mfre;
            A::SW_Qfre = c.qfre;
            // Cleared first, so a true value afterwards can only come from this round's shot.
            state::FreLimtState::AddFreLimt = false;
            // Exactly one source asks for the shot in each round: the key or the control, not
            // both.
            C::shoot = !byKey;
            uint64_t m = tw.mark();
            tw.frame(byKey ? std::vector<KeyEvent>{down(Action::Fire)} : std::vector<KeyEvent>{});
            EXPECT_EQ(tw.namesSince(m), c.spawned);
            for (SceneObject* shot : tw.spawnedSince(m)) {
                platform::Vec3 muzzle = craft.findChild("muzzle")->position();
                EXPECT_NEAR(shot->position().x, muzzle.x, 0.05f);
                EXPECT_NEAR(shot->position().y, muzzle.y, 0.05f);
            }
            EXPECT_EQ(state::FreLimtState::AddFreLimt, c.gauge);
            EXPECT_FALSE(C::shoot);
            m = tw.mark();
            // In the key round space is still down here, so this also shows that holding it does
            // not repeat the shot.
            tw.frame();  // a press fires once; no request, no shot
            EXPECT_TRUE(tw.namesSince(m).empty());
        }
    }
}

// cnDrpBomb is the permit: dropping a bomb takes it away and a projectile's trigger entry gives it
// back. A key press without the permit is forgotten, whereas an on-screen request stays set until
// it can be served.
TEST(NewChopFlight, OneBombAtATimeUntilAProjectileMeetsSomething) {
    PlayerWorld tw;
    SceneObject& craft = tw.startWith("craft_respawn");
    EXPECT_TRUE(state::NewChop_CtrlState::cnDrpBomb);
    tw.runFor(0.2);
    tw.frame({down(Action::Bomb)});
    ASSERT_EQ(tw.count("bomb"), 1);
    // No shot has been fired in this world, so the bomb is the object this tag finds.
    SceneObject* bomb = tw.world().findWithTag("PlyrFre");
    EXPECT_NEAR(bomb->position().y, craft.findChild("bombPoint")->position().y, 0.05f);
    EXPECT_FALSE(state::NewChop_CtrlState::cnDrpBomb);

    tw.frame({up(Action::Bomb)});
    tw.frame({down(Action::Bomb)});  // lost: no bomb allowed
    C::bomb = true;                  // kept until a bomb is allowed
    tw.run(3);
    EXPECT_EQ(tw.count("bomb"), 1);
    EXPECT_TRUE(C::bomb);

    // Any trigger entry of any projectile re-arms, even with an unhandled tag.
    bomb->get<player::FreBull>()->triggerEnter(tw.thing("EnemySwitchOn", {9.f, 9.f, 0.f}));
    // The request left pending above is served in the next frame without a key, and this flag
    // makes it a multibomb. The first bomb is still alive, so its count stays at 1.
    A::SW_MB = true;
    tw.frame();
    EXPECT_EQ(tw.count("bomb"), 1);
    EXPECT_EQ(tw.count("multibomb"), 1);
    EXPECT_FALSE(C::bomb);
    EXPECT_FALSE(state::NewChop_CtrlState::cnDrpBomb);
}

TEST(NewChopFlight, EveryNewCraftClearsPowerUpsAndAllowsABomb) {
    for (const char* prefab : {"craft", "craft_respawn"}) {
        SCOPED_TRACE(prefab);
        PlayerWorld tw;
        // Every flag starts as the opposite of what is expected, so the checks pass only if
        // starting the craft writes them.
        A::SW_Mfre = A::SW_Qfre = A::SW_MB = A::SW_Shd = true;
        state::NewChop_CtrlState::cnDrpBomb = false;
        tw.startWith(prefab);
        EXPECT_FALSE(A::SW_Mfre || A::SW_Qfre || A::SW_MB || A::SW_Shd);
        EXPECT_TRUE(state::NewChop_CtrlState::cnDrpBomb);
    }
}

}  // namespace
