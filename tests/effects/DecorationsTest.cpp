// The tween-driven decorations, watched through the real tween facility:
// each case samples the object's pose or alpha at set times after start.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/SpriteView.hpp"
#include "support/TestWorld.hpp"

using testing_support::TestWorld;

namespace {

// A new value here needs a case in both propName() and read(); without one, the probe fails on NAN
// and is reported as "?".
enum class Prop { X, Y, ScaleX, ScaleY, ScaleZ, TurnY, Alpha };

const char* propName(Prop p) {
    switch (p) {
        case Prop::X: return "x";
        case Prop::Y: return "y";
        case Prop::ScaleX: return "scale x";
        case Prop::ScaleY: return "scale y";
        case Prop::ScaleZ: return "scale z";
        case Prop::TurnY: return "turn y";
        case Prop::Alpha: return "alpha";
    }
    return "?";
}

// Alpha dereferences the SpriteView, so the object must carry one; decorated() puts it on "o"
// ahead of the decoration.
float read(platform::SceneObject& o, Prop p) {
    switch (p) {
        case Prop::X: return o.position().x;
        case Prop::Y: return o.position().y;
        case Prop::ScaleX: return o.localScale().x;
        case Prop::ScaleY: return o.localScale().y;
        case Prop::ScaleZ: return o.localScale().z;
        case Prop::TurnY: return o.eulerAngles().y;
        case Prop::Alpha: return o.get<platform::SpriteView>()->color.a;
    }
    // NAN is near no number, so a property without a case fails its EXPECT_NEAR instead of passing
    // by luck.
    return NAN;
}

// Seconds after start, counted in 0.01 s frames from the start frame on.
int framesAt(double seconds) { return static_cast<int>(std::lround(seconds / testing_support::FRAME)); }

// One expected reading: the property's value once the frames up to that many seconds have run.
struct Probe {
    double at;
    Prop prop;
    float want;
};

struct DecorationCase {
    // Becomes part of the test's name, so it must be unique in the suite and hold only characters
    // that googletest accepts there.
    const char* name;
    const char* component;      // JSON of the one decoration on the object at (1, 2, 0)
    std::vector<Probe> probes;  // in time order
};

// Wraps one component's JSON in a scene with two objects: "o", which carries it, and "mark" at (5,
// -3, 0), which serves as a destination for components that refer to "#mark".
std::string decorated(const std::string& component) {
    return R"({"objects": [
        {"id": "mark", "position": [5, -3, 0]},
        {"id": "o", "position": [1, 2, 0], "components": [{"type": "SpriteView", "sprite": "f0"}, )" +
           component + "]}]}";
}

}  // namespace

class DecorationTweens : public ::testing::TestWithParam<DecorationCase> {};

// Plays one decoration forward in a single world, stopping at each probe to read the object.
// Nothing is reset between probes, so a later one also shows whether the motion stopped, reversed
// or repeated after the earlier ones.
TEST_P(DecorationTweens, MoveTheObjectAsTheirSettingsAsk) {
    const DecorationCase& c = GetParam();
    TestWorld tw({testing_support::fixture("effects")});
    tw.loadJson(decorated(c.component));
    // The reference is kept across all the frames, so the decorated object has to survive until
    // the last probe, even after its fade has ended.
    platform::SceneObject& o = *tw->findByFileId("o");
    int frame = 0;
    for (const Probe& p : c.probes) {
        // Probe times count from the start, so only the difference is run: times 0.5, 1.0, 1.5 and
        // 1.5 ask for 50, 50, 50 and 0 frames. A probe earlier than the one before it would ask
        // for a negative number.
        tw.run(framesAt(p.at) - frame);
        frame = framesAt(p.at);
        EXPECT_NEAR(read(o, p.prop), p.want, 2e-3f) << propName(p.prop) << " at " << p.at << " s";
    }
}

using P = Prop;

// Expected values follow from the start pose (1, 2, 0) and the settings. The title move to "mark"
// covers 4 in x and -5 in y, so three quarters of the way is x = 1 + 3 = 4 and y = 2 - 3.75 =
// -1.75, reached 0.5 s after its 0.5 s delay. BGmve goes 100 units left in 40 s, hence -49 at 20
// s. Probes beyond the end of a one-off tween, such as DriftOnce at 4 s, check that the object
// stays put.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecorationTweens,
    ::testing::Values(
        // One turn about y per roteTme, restarting.
        DecorationCase{"RotorTurnsEndlessly",
                       R"({"type": "Rotor", "roteTme": 2})",
                       {{0.5, P::TurnY, 90}, {1.0, P::TurnY, 180}, {2.5, P::TurnY, 90}, {5.0, P::TurnY, 180}}},
        DecorationCase{"BackdropDriftsOnce",
                       R"({"type": "BGmve"})",
                       {{20, P::X, -49}, {40, P::X, -99}, {60, P::X, -99}, {60, P::Y, 2}}},
        DecorationCase{"ThrobAlongX",
                       R"({"type": "Effect_Throb", "throbAmou": 2, "throbTime": 1, "scaleX": true, "scaleY": false,
                           "scaleAll": false, "delay": 0.5})",
                       {{0.5, P::ScaleX, 1},
                        {1.0, P::ScaleX, 1.5},
                        {1.5, P::ScaleX, 2},
                        {1.5, P::ScaleY, 1},
                        {2.5, P::ScaleX, 1},
                        {3.5, P::ScaleX, 2}}},
        DecorationCase{"ThrobAlongY",
                       R"({"type": "Effect_Throb", "throbAmou": 2, "throbTime": 1, "scaleX": false, "scaleY": true,
                           "scaleAll": false, "delay": 0})",
                       {{1.0, P::ScaleY, 2}, {1.0, P::ScaleX, 1}, {2.0, P::ScaleY, 1}}},
        DecorationCase{"ThrobAll",
                       R"({"type": "Effect_Throb", "throbAmou": 0.5, "throbTime": 0.5, "scaleX": false,
                           "scaleY": false, "scaleAll": true, "delay": 0})",
                       {{0.5, P::ScaleX, 0.5}, {0.5, P::ScaleY, 0.5}, {0.5, P::ScaleZ, 1}, {1.0, P::ScaleX, 1}}},
        // Each flag adds its own swing.
        DecorationCase{"ThrobXAndY",
                       R"({"type": "Effect_Throb", "throbAmou": 2, "throbTime": 1, "scaleX": true, "scaleY": true,
                           "scaleAll": false, "delay": 0})",
                       {{1.0, P::ScaleX, 2}, {1.0, P::ScaleY, 2}}},
        // Up and to the left over 1.5 s while fading over 2 s.
        DecorationCase{"FlyUpLeftByDefault",
                       R"({"type": "TEXT_FlyUp", "flyUp": false, "flyDown": false})",
                       {{0.75, P::X, 0.25f},
                        {0.75, P::Y, 2.75f},
                        {1.0, P::Alpha, 0.5f},
                        {1.5, P::X, -0.5f},
                        {1.5, P::Y, 3.5f},
                        {1.5, P::Alpha, 0.25f},
                        {2.0, P::Alpha, 0},
                        {3.0, P::X, -0.5f}}},
        DecorationCase{"FlyStraightUp",
                       R"({"type": "TEXT_FlyUp", "flyUp": true, "flyDown": false})",
                       {{1.5, P::X, 1}, {1.5, P::Y, 4}, {2.0, P::Alpha, 0}}},
        DecorationCase{"FlyStraightDown",
                       R"({"type": "TEXT_FlyUp", "flyUp": false, "flyDown": true})",
                       {{1.5, P::X, 1}, {1.5, P::Y, 0}}},
        DecorationCase{
            "DriftBackAndForth",
            R"({"type": "My_AutoMve", "XmveAmnt": 2, "YmveAmnt": 0, "Loope": true, "tme": 1, "dly": 0.5})",
            {{0.5, P::X, 1}, {1.0, P::X, 2}, {1.5, P::X, 3}, {2.5, P::X, 1}, {3.5, P::X, 3}, {3.5, P::Y, 2}}},
        DecorationCase{"DriftOnce",
                       R"({"type": "My_AutoMve", "XmveAmnt": 0, "YmveAmnt": -1, "Loope": false, "tme": 2, "dly": 0})",
                       {{1.0, P::Y, 1.5f}, {2.0, P::Y, 1}, {4.0, P::Y, 1}, {4.0, P::X, 1}}},
        // Out by 1 s, held until the fade-in at 5 s, opaque again at 6 s.
        DecorationCase{
            "SplashFadesOutAndBackIn",
            R"({"type": "MyFaScript", "disappearTime": 1, "dly": 0, "isSplsh": true})",
            {{0.5, P::Alpha, 0.5f}, {1.0, P::Alpha, 0}, {5.0, P::Alpha, 0}, {5.5, P::Alpha, 0.5f}, {6.0, P::Alpha, 1}}},
        DecorationCase{"FadeOutStaysOut",
                       R"({"type": "MyFaScript", "disappearTime": 2, "dly": 1, "isSplsh": false})",
                       {{1.0, P::Alpha, 1}, {2.0, P::Alpha, 0.5f}, {3.0, P::Alpha, 0}, {7.0, P::Alpha, 0}}},
        // Ease-out: three quarters of the way at half the time.
        DecorationCase{"TitleMovesInAndSpins",
                       R"({"type": "TitleTxtMve", "mveToPosit": "#mark", "tme": 1, "shdRote": true, "dly": 0.5,
                           "dontShk": true})",
                       {{0.5, P::X, 1},
                        {0.5, P::TurnY, 0},
                        {1.0, P::X, 4},
                        {1.0, P::Y, -1.75f},
                        {1.5, P::X, 5},
                        {1.5, P::Y, -3},
                        {1.5, P::TurnY, 270},
                        {2.5, P::TurnY, 360},
                        {4.0, P::X, 5}}},
        DecorationCase{"TitleWithoutSpin",
                       R"({"type": "TitleTxtMve", "mveToPosit": "#mark", "tme": 1, "shdRote": false, "dly": 0,
                           "dontShk": true})",
                       {{0.5, P::TurnY, 0}, {1.0, P::X, 5}, {2.0, P::TurnY, 0}}},
        DecorationCase{"TitleChopperBobs",
                       R"({"type": "Tite_Chopp"})",
                       {{0.5, P::Y, 2.125f}, {1.0, P::Y, 2.25f}, {2.0, P::Y, 2}, {3.0, P::Y, 2.25f}, {3.0, P::X, 1}}}),
    [](const auto& info) { return info.param.name; });

TEST(TitleTxtMve, GoesWhereTheMarkerStoodAtStart) {
    TestWorld tw({testing_support::fixture("effects")});
    tw.loadJson(decorated(R"({"type": "TitleTxtMve", "mveToPosit": "#mark", "tme": 1, "shdRote": false, "dly": 0,
                              "dontShk": true})"));
    // The first frame starts the component while the marker is still at (5, -3, 0); moving the
    // marker before it would change the destination.
    tw.run(1);
    tw->findByFileId("mark")->setPosition({-8, 8, 0});
    // Two seconds outlast the 1 s move, so the object has arrived and can be compared exactly.
    tw.runFor(2);
    EXPECT_EQ(tw->findByFileId("o")->position(), (platform::Vec3{5, -3, 0}));
}

// The shake runs from 3 s to 3.4 s along x whatever the move's timing, then
// puts the object back where it was.
TEST(TitleTxtMve, ShakesAtThreeSecondsUnlessToldNotTo) {
    // With a 1 s move, these delays end it at 1 s and 2.5 s. Both leave the object at rest by 3 s,
    // so a shake that was timed from the move's end would show up at the wrong moment.
    for (const char* dly : {"0", "1.5"}) {
        for (bool dontShk : {false, true}) {
            TestWorld tw({testing_support::fixture("effects")});
            tw.loadJson(decorated(std::string(R"({"type": "TitleTxtMve", "mveToPosit": "#mark", "tme": 1,
                "shdRote": false, "dly": )") +
                                  dly + R"(, "dontShk": )" + (dontShk ? "true" : "false") + "}"));
            platform::SceneObject& o = *tw->findByFileId("o");
            tw.run(framesAt(3.0));
            // Taken just before the shake begins, as the base for measuring every offset below.
            const platform::Vec3 rest = o.position();
            EXPECT_EQ(rest, (platform::Vec3{5, -3, 0})) << "dly " << dly;
            int shaken = 0;
            // Covers 39 of the shake's 40 frames; the last one is left to the run after the loop,
            // where the object has to be back at rest.
            for (int f = 0; f < framesAt(0.4) - 1; ++f) {
                tw.run(1);
                // The offset is looked for in shownPosition() and may reach 0.2 either way, with a
                // little room for float rounding. The bound is checked in the unshaken runs too.
                EXPECT_LE(std::fabs(o.shownPosition().x - rest.x), 0.2f + 1e-5f);
                EXPECT_EQ(o.shownPosition().y, rest.y);
                // Counts the frames in which x is off its resting value by any amount.
                shaken += o.shownPosition().x != rest.x;
            }
            // Two frames carry the time past 3.4 s, so the exact comparison with the resting place
            // doesn't hang on which frame ends the shake.
            tw.run(2);
            EXPECT_EQ(o.shownPosition(), rest) << "dly " << dly;
            // Without a shake no frame may differ at all. With one, more than 30 of the 39 must,
            // which leaves room for frames where the swing passes through the resting point.
            if (dontShk)
                EXPECT_EQ(shaken, 0) << "dly " << dly;
            else
                EXPECT_GT(shaken, 30) << "dly " << dly;
        }
    }
}

TEST(MyFaScript, AsksForSixHundredFramesPerSecond) {
    TestWorld tw({testing_support::fixture("effects")});
    tw.loadJson(decorated(R"({"type": "MyFaScript", "disappearTime": 1, "dly": 0, "isSplsh": false})"));
    // One frame is enough to start the component, and the 1 s fade is still far from done, so the
    // request can't be waiting for its end.
    tw.run(1);
    EXPECT_EQ(tw->time().targetFps(), 600);
}
