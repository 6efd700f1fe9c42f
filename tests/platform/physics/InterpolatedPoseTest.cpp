// An interpolated body shows a pose that lags the true one; code that changes
// only part of the pose must not push the shown rest back into Box2D.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.hpp"
#include "platform/tweens/Tweens.hpp"

namespace {

using namespace physics_test;

TEST(InterpolatedPose, BodyKeepsFlyingWhileCodeTurnsOrMovesIt) {
    struct Case {
        const char* name;
        bool turn;    // a rotate-to tween runs the whole time
        bool moveUp;  // code lifts it 1 unit halfway
        float x, y;   // after 20 frames of 0.01 s
    };
    const std::vector<Case> cases = {
        {"untouched", false, false, 0.36f, 0.f},
        {"turned by a tween", true, false, 0.36f, 0.f},
        {"moved by code", false, true, 0.36f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld tw;
        tw.loadJson(R"({"objects": [{"id": "craft", "components": [{"type": "Body", "gravityScale": 0,
                   "freezeRotation": true, "interpolate": true}, {"type": "BoxCollider"}]}]})");
        SceneObject& craft = *tw->findByFileId("craft");
        craft.add<SteadyFlight>();
        if (c.turn)
            tw->tweens().rotateTo(
                craft, {.x = std::nullopt, .y = std::nullopt, .z = -20.f, .time = 1.f, .ease = platform::Ease::Linear});
        tw.run(10, 0.01);
        if (c.moveUp) {
            platform::Vec3 p = craft.position();
            craft.setPosition({p.x, p.y + 1.f, p.z});
        }
        tw.run(10, 0.01);
        // Ten steps of 0.04 units; the shown pose lies one step behind.
        EXPECT_NEAR(craft.get<Body>()->b2()->GetPosition().x, 0.4f, 0.041f);
        EXPECT_NEAR(craft.position().x, c.x, 0.041f);
        EXPECT_NEAR(craft.position().y, c.y, 1e-4f);
        // The turn itself reaches Box2D: -4 degrees at 0.2 s, pushed before the last step.
        float b2Degrees = craft.get<Body>()->b2()->GetAngle() * platform::RAD_TO_DEG;
        EXPECT_NEAR(b2Degrees, c.turn ? -4.f : 0.f, 0.25f);
    }
}

}  // namespace
