// Bodies on Box2D: gravity scale, pushes, constraints, pose sync, interpolation.
#include <box2d/box2d.h>
#include <cmath>

#include "PhysicsFixture.hpp"
#include "platform/tweens/Tweens.hpp"

using namespace physics_test;
using platform::Vec3;

namespace {

// Leaves the collider's size and the body's mass at their defaults; only the gravity scale varies
// between the flights.
std::string craft(float gravityScale) {
    return R"({"id": "craft", "components": [{"type": "Body", "gravityScale": )" + std::to_string(gravityScale) +
           R"(}, {"type": "BoxCollider"}]})";
}

struct Flight {
    const char* name;
    float gravityScale;
    float ySpeed;  // units per second
};

// GoogleTest finds PrintTo through the type's own namespace and prints the name instead of the
// struct's raw bytes.
void PrintTo(const Flight& f, std::ostream* os) { *os << f.name; }

class SteadyFlightTest : public PhysicsTest, public ::testing::WithParamInterface<Flight> {};

TEST_P(SteadyFlightTest, ClimbsSinksOrHoldsAtTheFlightSpeed) {
    scene(craft(GetParam().gravityScale));
    auto& hook = attach<SteadyFlight>("craft");
    // Fifty steps of 0.02 make one second, so the distance covered equals the speed: 2 along x,
    // and ySpeed along y.
    steps(50);
    // Confirms that the hook ran exactly once per physics step; the distances below depend on its
    // setting the velocity each time.
    ASSERT_EQ(hook.steps, 50);
    Vec3 p = obj("craft").position();
    EXPECT_NEAR(p.x, 2.f, 1e-4f);
    // With a gravity scale of 0 nothing adds to y, so the match must be exact, not merely near.
    if (GetParam().ySpeed == 0.f)
        EXPECT_EQ(p.y, 0.f);
    else
        EXPECT_NEAR(p.y, GetParam().ySpeed, 1e-4f);
}

// Velocity (2, 0) set each step, gravity -9.81, step 0.02: one step of gravity
// times the scale is the vertical speed.
INSTANTIATE_TEST_SUITE_P(GravityScales, SteadyFlightTest,
                         ::testing::Values(Flight{"Climb", -12.5f, 2.4525f}, Flight{"Sink", 12.5f, -2.4525f},
                                           Flight{"Hold", 0.f, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Push {
    const char* name;
    float force, mass;
    int pushes;  // in the same step
};

void PrintTo(const Push& p, std::ostream* os) { *os << p.name; }

class PushTest : public PhysicsTest, public ::testing::WithParamInterface<Push> {};

// Pushes on the first physics step only.
class Pusher : public platform::Component {
public:
    Vec2 force{};
    int pushes = 1;
    int steps = 0;
    void physicsStep() override {
        // The counter rises on each step, but only the first finds it at 0. All the pushes land in
        // that one step, and later steps add none.
        if (steps++ == 0)
            for (int i = 0; i < pushes; ++i) object().get<Body>()->push(force);
    }
};

TEST_P(PushTest, LastsOneStepAndAddsUp) {
    const Push c = GetParam();
    scene(R"({"id": "shot", "components": [{"type": "Body", "gravityScale": 0, "mass": )" + std::to_string(c.mass) +
          R"(}, {"type": "BoxCollider"}]})");
    auto& pusher = attach<Pusher>("shot");
    pusher.force = {2.f * c.force, 0.f};
    pusher.pushes = c.pushes;
    steps(1);
    // Change of speed is force / mass * time, with the doubled force set above and a step of 0.02.
    // Pushes in the same step add up, hence the factor in front.
    float expected = c.pushes * 2.f * c.force / c.mass * 0.02f;
    EXPECT_NEAR(body("shot").velocity().x, expected, 1e-5f);
    // Three more steps without a push must leave the speed as it was: a push that outlived its
    // step would raise it, and drag would lower it.
    steps(3);
    EXPECT_NEAR(body("shot").velocity().x, expected, 1e-5f);
    EXPECT_EQ(body("shot").velocity().y, 0.f);
}

// Expected speeds: Unit 2 / 1 * 0.02 = 0.04, Heavy 600 / 2 * 0.02 = 6, ThreeInOneStep 3 * 10 /
// 0.25 * 0.02 = 2.4.
INSTANTIATE_TEST_SUITE_P(ForcesAndMasses, PushTest,
                         ::testing::Values(Push{"Unit", 1.f, 1.f, 1}, Push{"Heavy", 300.f, 2.f, 1},
                                           Push{"ThreeInOneStep", 5.f, 0.25f, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, FreezeVerticalHoldsHeightUntilLifted) {
    scene(
        R"({"id": "b", "position": [0, 2, 0], "components": [{"type": "Body", "freezeY": true}, {"type": "BoxCollider"}]})");
    // Resets the velocity to (1, 0) on each step, so 25 steps of 0.02 carry the body 0.5 along x.
    attach<SteadyFlight>("b").velocity = {1.f, 0.f};
    steps(25);
    EXPECT_EQ(obj("b").position().y, 2.f);
    EXPECT_EQ(body("b").velocity().y, 0.f);
    EXPECT_NEAR(obj("b").position().x, 0.5f, 1e-4f);  // free along x meanwhile
    body("b").setFreezeY(false);
    steps(25);
    // The hook clears the vertical speed each step, so the fall never builds up. Each step drops
    // 9.81 * 0.02 * 0.02 = 0.003924, and 25 of them 0.0981, which ends at about 1.9019.
    EXPECT_NEAR(obj("b").position().y, 2.f - 25 * 0.02f * 0.02f * 9.81f, 1e-4f);
}

class FreezeRotationTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

// The ledge is 4 wide around x 0, so it ends at x 2, while the box's centre is at 2.3. Its weight
// acts beyond the support and turns it.
TEST_P(FreezeRotationTest, HoldsTheAngleOverAnEdge) {
    // The box lands with its centre past the ledge's edge and tips over unless frozen.
    scene(
        std::string(R"({"id": "ledge", "position": [0, -1, 0], "components": [{"type": "BoxCollider", "size": [4, 1]}]},
             {"id": "box", "position": [2.3, 0.2, 0], "components": [{"type": "Body", "freezeRotation": )") +
        (GetParam() ? "true" : "false") + R"(}, {"type": "BoxCollider"}]})");
    steps(50);
    float angle = obj("box").eulerAngles().z;
    if (GetParam())
        EXPECT_EQ(angle, 0.f);
    else
        EXPECT_GT(std::fabs(angle), 5.f);
}

INSTANTIATE_TEST_SUITE_P(FrozenOrFree, FreezeRotationTest, ::testing::Bool());

TEST_F(PhysicsTest, ColliderOnAChildBelongsToTheNearestBodyUp) {
    // Only the child has a collider: the parent's body must land on it.
    scene(R"({"id": "ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [10, 1]}]},
             {"id": "craft", "position": [0, 3, 0], "components": [{"type": "Body"}],
              "children": [{"id": "skid", "position": [0, -1, 0], "components": [{"type": "BoxCollider"}]}]})");
    // Three seconds are enough to fall and settle. The ground's top is at y 0, so the unit box on
    // the child rests with its centre at 0.5, and the parent, 1 above it, at 1.5.
    steps(150);
    EXPECT_NEAR(obj("craft").position().y, 1.5f, 0.02f);
    EXPECT_NEAR(obj("skid").position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, MoveByCodeIsPushedBeforeTheNextStep) {
    scene(R"({"id": "b", "components": [{"type": "Body", "gravityScale": 0}, {"type": "BoxCollider"}]})");
    attach<SteadyFlight>("b");
    steps(5);
    // Sets the object's position, not the Box2D body's. The next step must start from it: 10 plus
    // one step of 2 * 0.02 gives 10.04, where a stale body pose would pull the object back.
    obj("b").setPosition({10.f, 3.f, 0.f});
    steps(1);
    EXPECT_NEAR(obj("b").position().x, 10.04f, 1e-4f);
    EXPECT_EQ(obj("b").position().y, 3.f);
    EXPECT_EQ(body("b").b2()->GetPosition().y, 3.f);
}

TEST_F(PhysicsTest, TweenMovesADynamicBodyThroughBox2D) {
    scene(R"({"id": "b", "components": [{"type": "Body", "gravityScale": 0}, {"type": "BoxCollider"}]})");
    tw->tweens().moveTo(obj("b"), {.x = 4.f, .y = 1.f, .time = 0.5f, .ease = platform::Ease::Linear});
    // Thirty steps last 0.6 seconds, past the tween's 0.5, so both the object and the Box2D body
    // must be at the target.
    steps(30);
    EXPECT_NEAR(obj("b").position().x, 4.f, 1e-5f);
    EXPECT_NEAR(body("b").b2()->GetPosition().x, 4.f, 1e-5f);
    EXPECT_NEAR(body("b").b2()->GetPosition().y, 1.f, 1e-5f);
}

TEST_F(PhysicsTest, InterpolationShowsSmoothPosesAndKeepsTheTrueOne) {
    scene(
        R"({"id": "craft", "components": [{"type": "Body", "gravityScale": 0, "interpolate": true}, {"type": "BoxCollider"}]})");
    attach<SteadyFlight>("craft");
    // Four frames per step: each frame shows a quarter step more.
    std::vector<float> shown;
    // A frame of 0.005 is a quarter of a step, and a step moves the craft 2 * 0.02 = 0.04, so each
    // shown pose should advance by 0.01.
    for (int i = 0; i < 12; ++i) {
        tw.run(1, 0.005);
        shown.push_back(obj("craft").position().x);
    }
    // Starts at the fifth frame, as the first four cover the time before a full step has gone by.
    for (std::size_t i = 4; i < shown.size(); ++i) EXPECT_NEAR(shown[i] - shown[i - 1], 0.01f, 1e-5f) << "frame " << i;
    // Box2D went on from its own pose: three steps of 0.04, never pulled back.
    EXPECT_NEAR(body("craft").b2()->GetPosition().x, 0.12f, 1e-5f);
}

TEST_F(PhysicsTest, SceneSettingsReachBox2D) {
    scene(R"({"id": "b", "components": [{"type": "Body", "kind": "kinematic", "mass": 3, "gravityScale": 0.5,
                                           "drag": 0.25, "freezeRotation": true},
                                          {"type": "CircleCollider", "radius": 0.3, "isTrigger": true, "enabled": false}]},
             {"id": "d", "components": [{"type": "Body", "mass": 3}, {"type": "BoxCollider", "size": [2, 1]}]})");
    b2Body* k = body("b").b2();
    EXPECT_EQ(k->GetType(), b2_kinematicBody);
    EXPECT_FLOAT_EQ(k->GetGravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(k->GetLinearDamping(), 0.25f);
    EXPECT_TRUE(k->IsFixedRotation());
    // Nothing in the scene asks for this: the body is set up so that Box2D never puts it to sleep.
    EXPECT_FALSE(k->IsSleepingAllowed());
    const b2Fixture* f = k->GetFixtureList();
    EXPECT_TRUE(f->IsSensor());
    // The collider is disabled in the scene, and an empty mask means the fixture collides with
    // nothing while it still exists on the body.
    EXPECT_EQ(f->GetFilterData().maskBits, 0);
    EXPECT_FLOAT_EQ(f->GetShape()->m_radius, 0.3f);
    // Checked on the dynamic body because Box2D reports a mass of 0 for a kinematic one. The box's
    // area is 2, so a mass worked out from a density of 1 would give 2 and not 3.
    EXPECT_FLOAT_EQ(body("d").b2()->GetMass(), 3.f);  // not from the area
}

}  // namespace

namespace {

struct BadSetting {
    const char* name;
    const char* component;
    const char* path;  // below /objects/0/components/0
    const char* expected;
};

void PrintTo(const BadSetting& c, std::ostream* os) { *os << c.name; }

class BadSettingTest : public ::testing::TestWithParam<BadSetting> {};

// Each case loads one object with one component and one bad setting. Exactly one error may come
// back; its path must end in the setting's key and its message must contain the expected words.
TEST_P(BadSettingTest, IsALoadErrorAtTheSetting) {
    testing_support::TestWorld tw;
    auto errors =
        tw.tryLoadJson(std::string(R"({"objects": [{"id": "x", "components": [)") + GetParam().component + "]}]}");
    ASSERT_EQ(errors.size(), 1u) << platform::describe(errors);
    EXPECT_EQ(errors[0].path, std::string("/objects/0/components/0/") + GetParam().path);
    EXPECT_NE(errors[0].message.find(GetParam().expected), std::string::npos) << errors[0].message;
}

// The limits differ: a mass, a radius or either side of a box must be above 0, while drag may be 0
// but not less. FlatBox shows that one zero side is enough to fail.
INSTANTIATE_TEST_SUITE_P(
    Settings, BadSettingTest,
    ::testing::Values(
        BadSetting{"ZeroMass", R"({"type": "Body", "mass": 0})", "mass", "above 0"},
        BadSetting{"NegativeDrag", R"({"type": "Body", "drag": -1})", "drag", "not below 0"},
        BadSetting{"UnknownKind", R"({"type": "Body", "kind": "static"})", "kind", "static"},
        BadSetting{"FlatBox", R"({"type": "BoxCollider", "size": [2, 0]})", "size", "above 0"},
        BadSetting{"NegativeRadius", R"({"type": "CircleCollider", "radius": -0.5})", "radius", "above 0"},
        BadSetting{"TriggerAsText", R"({"type": "BoxCollider", "isTrigger": "yes"})", "isTrigger", "true or false"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
