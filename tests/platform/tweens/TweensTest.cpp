// The tween facility on game time: values, timing, loops, easing, ends.
#include <gtest/gtest.h>

#include "platform/render/SpriteView.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/tweens/Tweens.hpp"
#include "platform/widgets/Image.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::TestWorld;

namespace {

// Gives each test a world of its own. Tweens advance only when frames are run, so a test starts
// them, runs some game time and then looks at the object.
class TweensTest : public ::testing::Test {
protected:
    TestWorld tw;
    Tweens& tweens() { return tw->tweens(); }
    SceneObject& make(Vec3 at = {}) {
        SceneObject& o = tw->create("t");
        o.setPosition(at);
        return o;
    }
    /// Runs frames of 0.01 s until `seconds` of game time have passed.
    void runFor(double seconds) { tw.runFor(seconds); }
};

// Room for the rounding of many 0.01 s steps. Finished tweens are often compared exactly instead,
// because they end on the target itself.
constexpr float NEAR = 1e-4f;

// The start is read when the delay ends, not at the call. The object is moved to 2 meanwhile, so
// at 1.0 s it stands at 2 + 4 * 0.5 = 4; a start read at the call would give 3. The last run goes
// to 1.52 s, just past the end at 1.5 s.
TEST_F(TweensTest, MoveByWaitsItsDelayAndReadsTheStartThen) {
    SceneObject& o = make({1.f, 1.f, 0.f});
    tweens().moveBy(o, {.x = 4.f, .time = 1.f, .delay = 0.5f, .ease = Ease::Linear});
    runFor(0.4);
    EXPECT_EQ(o.position().x, 1.f);
    o.setPosition({2.f, 1.f, 0.f});  // moved by code during the delay
    runFor(0.6);                     // half of the move
    EXPECT_NEAR(o.position().x, 4.f, NEAR);
    runFor(0.52);
    EXPECT_NEAR(o.position().x, 6.f, NEAR);
    EXPECT_EQ(o.position().y, 1.f);
    EXPECT_EQ(tweens().count(), 0u);
}

// Ease-out quadratic is 1 - (1 - t)^2, which gives 1 - 0.25 = 0.75 at half time. The extra 0.01 s
// in the second run makes sure the end has been passed.
TEST_F(TweensTest, DefaultsAreOneSecondNoDelayEaseOutQuadratic) {
    SceneObject& o = make();
    tweens().moveTo(o, {.y = 1.f});
    runFor(0.5);
    EXPECT_NEAR(o.position().y, 0.75f, NEAR);  // ease-out quadratic at half time
    runFor(0.51);
    EXPECT_EQ(o.position().y, 1.f);
    EXPECT_EQ(tweens().count(), 0u);
}

// One sample of a looping one-second move from 0 to 1: the game time at which to look, and the x
// expected then.
struct LoopCase {
    Loop loop;
    double at;
    float x;
};

// GoogleTest finds this printer by its name and argument type, so it must stay in the namespace of
// LoopCase.
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << (c.loop == Loop::PingPong ? "ping-pong" : "loop") << " at " << c.at << " s";
}

class TweenLoopTest : public TweensTest, public ::testing::WithParamInterface<LoopCase> {};

// At 1.25 s a ping-pong is a quarter of the way back, at 0.75, while a restart is a quarter into
// its second round, at 0.25. A looping tween never finishes by itself, hence the count of 1.
TEST_P(TweenLoopTest, LoopsBackOrRestarts) {
    SceneObject& o = make();
    tweens().moveBy(o, {.x = 1.f, .time = 1.f, .ease = Ease::Linear, .loop = GetParam().loop});
    runFor(GetParam().at);
    EXPECT_NEAR(o.position().x, GetParam().x, NEAR);
    EXPECT_EQ(tweens().count(), 1u);
}

// No sample falls on a whole second, where a restart jumps from 1 to 0 and rounding would decide
// the result.
INSTANTIATE_TEST_SUITE_P(Times, TweenLoopTest,
                         ::testing::Values(LoopCase{Loop::PingPong, 0.5, 0.5f}, LoopCase{Loop::PingPong, 1.25, 0.75f},
                                           LoopCase{Loop::PingPong, 1.75, 0.25f}, LoopCase{Loop::PingPong, 2.5, 0.5f},
                                           LoopCase{Loop::Restart, 0.75, 0.75f}, LoopCase{Loop::Restart, 1.25, 0.25f},
                                           LoopCase{Loop::Restart, 10.5, 0.5f}),
                         [](const auto& info) {
                             // Test names can't hold a dot, so 1.25 s is written as 125cs. Times
                             // closer than a hundredth would give the same name twice, which
                             // GoogleTest refuses.
                             return std::string(info.param.loop == Loop::PingPong ? "PingPong" : "Restart") + "At" +
                                    std::to_string(static_cast<int>(info.param.at * 100)) + "cs";
                         });

// An axis left out keeps its scale; it isn't multiplied by zero. Only x changes, from 2 to 2 * 2 =
// 4.
TEST_F(TweensTest, ScaleByMultipliesOnlyTheNamedAxes) {
    SceneObject& o = make();
    o.setLocalScale({2.f, 3.f, 4.f});
    tweens().scaleBy(o, {.x = 2.f, .time = 0.5f});
    runFor(0.6);
    EXPECT_EQ(o.localScale(), (Vec3{4.f, 3.f, 4.f}));
}

// Amounts are in turns and add to the start: half a turn takes z from 10 to 190 degrees. A whole
// turn of y must read 360 at the end, not wrap to 0.
TEST_F(TweensTest, RotateByCountsWholeTurns) {
    SceneObject& o = make();
    o.setRotation({0.f, 0.f, 10.f});
    tweens().rotateBy(o, {.y = 1.f, .z = 0.5f, .time = 1.f, .ease = Ease::Linear});
    runFor(0.5);
    EXPECT_NEAR(o.eulerAngles().y, 180.f, 1e-2f);
    runFor(0.6);
    EXPECT_NEAR(o.eulerAngles().y, 360.f, 1e-3f);
    EXPECT_NEAR(o.eulerAngles().z, 190.f, 1e-3f);
}

class FadeTest : public TweensTest, public ::testing::WithParamInterface<int> {};

TEST_P(FadeTest, FadeToReachesTheAlphaOfTheView) {
    SceneObject& o = make();
    // Points into the component that the object holds, so the checks below see what the tween
    // writes there.
    Color* color = nullptr;
    switch (GetParam()) {
        case 0: color = &o.add<SpriteView>().color; break;
        case 1: color = &o.add<TextMesh>().color; break;
        default: color = &o.add<Image>().color; break;
    }
    // The fade starts from this alpha: halfway from 1 to 0.2 is 0.6.
    color->a = 1.f;
    tweens().fadeTo(o, 0.2f, {.time = 1.f, .ease = Ease::Linear});
    runFor(0.5);
    EXPECT_NEAR(color->a, 0.6f, NEAR);
    runFor(0.51);
    EXPECT_FLOAT_EQ(color->a, 0.2f);
}

// The names repeat the order of the switch in the test above; change both together.
INSTANTIATE_TEST_SUITE_P(Views, FadeTest, ::testing::Values(0, 1, 2), [](const auto& info) {
    return std::string(info.param == 0 ? "SpriteView" : info.param == 1 ? "TextMesh" : "Image");
});

// Starting a second move doesn't fail or wait for the first. Both end at the same time, so the
// result shows whose write comes last.
TEST_F(TweensTest, TheLaterTweenOfAPropertyWritesLast) {
    SceneObject& o = make();
    tweens().moveTo(o, {.x = 5.f, .time = 1.f});
    tweens().moveTo(o, {.x = -5.f, .time = 1.f});
    runFor(1.01);
    EXPECT_EQ(o.position().x, -5.f);
}

// The 30 frames cover 0.3 s of the 0.4 s shake, so it's still running throughout the loop. The
// flag rules out a shake that passes the bounds by doing nothing.
TEST_F(TweensTest, ShakeStaysWithinItsSizeAndEndsAtNothing) {
    SceneObject& o = make({1.f, 2.f, 0.f});
    tweens().shake(o, {.x = 0.5f, .time = 0.4f});
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
        tw.run(1);
        EXPECT_LE(std::fabs(o.shownPosition().x - 1.f), 0.5f);
        EXPECT_EQ(o.shownPosition().y, 2.f);
        EXPECT_EQ(o.position(), (Vec3{1.f, 2.f, 0.f})) << "a shake never writes the position";
        moved = moved || o.shownPosition().x != 1.f;
    }
    EXPECT_TRUE(moved);
    runFor(0.2);
    EXPECT_EQ(o.shakeOffset(), (Vec3{}));
    EXPECT_EQ(o.shownPosition(), (Vec3{1.f, 2.f, 0.f}));
}

// A shake rides on top of a move started after it: the move reaches its
// target on time and the shake shows around wherever the move has got to.
TEST_F(TweensTest, ShakeAndMoveCompose) {
    SceneObject& o = make();
    SceneObject& child = make({0.f, 1.f, 0.f});
    child.setParent(&o);
    tweens().shake(o, {.x = 0.5f, .time = 0.5f, .ease = Ease::Linear});
    tweens().moveTo(o, {.x = 4.f, .time = 1.f, .ease = Ease::Linear});
    float widest = 0.f;
    for (int i = 0; i < 40; ++i) {
        tw.run(1);
        float off = o.shownPosition().x - o.position().x;
        EXPECT_LE(std::fabs(off), 0.5f);
        EXPECT_EQ(child.shownPosition().x - child.position().x, off) << "children shake with their parent";
        widest = std::max(widest, std::fabs(off));
    }
    // Well above rounding noise, so the shake really showed while the move went on.
    EXPECT_GT(widest, 0.1f);
    // 40 frames are 0.4 s, and 0.4 of the way to 4 is 1.6: the shake hasn't slowed or shifted the
    // move.
    EXPECT_NEAR(o.position().x, 1.6f, NEAR);
    runFor(0.7);
    EXPECT_NEAR(o.position().x, 4.f, NEAR);
    EXPECT_EQ(o.shownPosition(), o.position());
}

TEST_F(TweensTest, StopEndsEveryTweenOfTheObjectWhereItStands) {
    SceneObject& o = make();
    SceneObject& other = make();
    tweens().moveBy(o, {.x = 1.f, .time = 1.f, .ease = Ease::Linear});
    // A ping-pong would run forever, so a final count of 0 proves that stop() ended it. The other
    // object's move must still finish.
    tweens().scaleTo(o, {.x = 3.f, .time = 1.f, .loop = Loop::PingPong});
    tweens().moveBy(other, {.x = 1.f, .time = 1.f, .ease = Ease::Linear});
    runFor(0.5);
    tweens().stop(o);
    Vec3 at = o.position();
    runFor(0.6);
    EXPECT_EQ(o.position(), at);
    EXPECT_NEAR(other.position().x, 1.f, NEAR);
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweensTest, TimeScaleZeroFreezesEveryTween) {
    SceneObject& a = make();
    SceneObject& b = make();
    tweens().moveBy(a, {.x = 1.f, .time = 1.f, .ease = Ease::Linear});
    // The delay is game time as well: 0.4 s of waiting and 0.1 s of moving put b at 0.1 when time
    // stops.
    tweens().moveBy(b, {.y = 1.f, .time = 1.f, .delay = 0.4f, .ease = Ease::Linear});
    runFor(0.5);
    tw->time().setTimeScale(0.f);
    runFor(2.0);
    EXPECT_NEAR(a.position().x, 0.5f, NEAR);
    EXPECT_NEAR(b.position().y, 0.1f, NEAR);
    tw->time().setTimeScale(1.f);
    runFor(0.5);
    EXPECT_NEAR(a.position().x, 1.f, NEAR);
}

TEST_F(TweensTest, TweensEndWithTheirObject) {
    SceneObject& o = make();
    SceneObject& child = tw->create("child", &o);
    // Neither tween could end on its own here: one loops and the other is still in its 5 s delay.
    // Removing the parent must end the child's too.
    tweens().moveBy(o, {.x = 1.f, .loop = Loop::Restart});
    tweens().fadeTo(child, 0.f, {.delay = 5.f});
    tw.run(1);
    tw->remove(o);
    tw.run(1);
    EXPECT_EQ(tweens().count(), 0u);
}

}  // namespace
