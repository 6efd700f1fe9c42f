/*
 * Tests the launch, the turning and the wall removal of two enemy shot components. The launch
 * tests set direction flags before the first frame, let physics step and read the push back from
 * the body's velocity. The removal tests first call the contact hooks directly, to separate
 * trigger from solid contacts, then repeat the check with real colliders. Each case builds its own
 * TestWorld, so nothing carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/EnmyFre.hpp"
#include "enemies/EnmyFre_New.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Body.hpp"
#include "support/TestWorld.hpp"

namespace {

using testing_support::TestWorld;

struct NewShotFlags {
    bool L, U, UL, DL, E4UL;
};

// Gravity is off so that velocity comes from the push alone. The push test replaces this freFce
// with FACTOR before the first frame.
platform::SceneObject& newShot(TestWorld& tw, NewShotFlags f) {
    platform::SceneObject& o = tw->create("shot");
    o.setTag("EnemyFre");
    o.add<platform::Body>().gravityScale = 0.f;
    auto& s = o.add<enemies::EnmyFre_New>();
    s.Fre_L = f.L;
    s.Fre_U = f.U;
    s.Fre_UL = f.UL;
    s.isEnmy4_DL = f.DL;
    s.isEnmy4_UL = f.E4UL;
    s.freFce = 10.f;
    return o;
}

// A push lasts one 0.02 s step, so a 1 kg body at rest leaves it with
// velocity = push × 0.02; the factor 50 makes that the push vector itself.
constexpr float FACTOR = 50.f;

platform::Vec2 launchVelocity(TestWorld& tw, platform::SceneObject& shot) {
    // Three frames of 0.01 s are long enough for one 0.02 s physics step, after which the push
    // shows as velocity.
    tw.run(3);
    return shot.get<platform::Body>()->velocity();
}

// The pushes of all set flags are summed. Fre_L (-2, 0), Fre_UP (0, 2) and Fre_Enemy4_DL (-2,
// -0.5) give (-4, 1.5). With all eight set, the four diagonals cancel and the other four leave
// (-6, 2).
TEST(EnemyShots, FlagPushesAddUp) {
    struct Case {
        std::vector<bool enemies::EnmyFre::*> flags;
        platform::Vec2 push;
    };
    using S = enemies::EnmyFre;
    const Case cases[] = {
        {{}, {0, 0}},
        {{&S::Fre_UL}, {-2, 2}},
        {{&S::Fre_UR}, {2, 2}},
        {{&S::Fre_DL}, {-2, -2}},
        {{&S::Fre_DR}, {2, -2}},
        {{&S::Fre_UP}, {0, 2}},
        {{&S::Fre_L}, {-2, 0}},
        {{&S::Fre_Enemy4_DL}, {-2, -0.5f}},
        {{&S::Fre_Enemy4_UL}, {-2, 0.5f}},
        {{&S::Fre_UL, &S::Fre_UR}, {0, 4}},
        {{&S::Fre_L, &S::Fre_UP, &S::Fre_Enemy4_DL}, {-4, 1.5f}},
        {{&S::Fre_UL, &S::Fre_UR, &S::Fre_DL, &S::Fre_DR, &S::Fre_UP, &S::Fre_L, &S::Fre_Enemy4_DL, &S::Fre_Enemy4_UL},
         {-6, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.flags.size() << " flags, push " << c.push.x << ", " << c.push.y);
        TestWorld tw;
        platform::SceneObject& o = tw->create("shot");
        o.add<platform::Body>().gravityScale = 0.f;
        auto& shot = o.add<S>();
        shot.spd = FACTOR;
        for (auto flag : c.flags) shot.*flag = true;
        platform::Vec2 v = launchVelocity(tw, o);
        EXPECT_NEAR(v.x, c.push.x, 1e-4);
        EXPECT_NEAR(v.y, c.push.y, 1e-4);
    }
}

// Here isEnmy4_DL and isEnmy4_UL push at a full 45 degrees, (-2, -2) and (-2, 2), where the Enemy4
// flags of EnmyFre tilt by only 0.5. All five flags sum to (-8, 4).
TEST(EnemyShots, NewShotFlagPushesAddUpSteeply) {
    struct Case {
        NewShotFlags flags;
        platform::Vec2 push;
    };
    const Case cases[] = {
        {{false, false, false, false, false}, {0, 0}},  {{true, false, false, false, false}, {-2, 0}},
        {{false, true, false, false, false}, {0, 2}},   {{false, false, true, false, false}, {-2, 2}},
        {{false, false, false, true, false}, {-2, -2}}, {{false, false, false, false, true}, {-2, 2}},
        {{true, true, false, false, false}, {-2, 2}},   {{true, true, true, true, true}, {-8, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "push " << c.push.x << ", " << c.push.y);
        TestWorld tw;
        platform::SceneObject& o = newShot(tw, c.flags);
        // With the 10 from newShot the velocity would be a fifth of the push and miss the table.
        o.get<enemies::EnmyFre_New>()->freFce = FACTOR;
        platform::Vec2 v = launchVelocity(tw, o);
        EXPECT_NEAR(v.x, c.push.x, 1e-4);
        EXPECT_NEAR(v.y, c.push.y, 1e-4);
    }
}

// Unlike pushes, turns do not add: a later flag overrides an earlier one, in the order L, U, UL,
// DL, E4UL. So L, UL and DL together end at DL's 300, not at 270 or 225.
TEST(EnemyShots, NewShotTurnsToItsLastSetFlag) {
    struct Case {
        NewShotFlags flags;
        float z;
    };
    const Case cases[] = {
        {{false, false, false, false, false}, 45.f},  // untouched: keeps its own turn
        {{true, false, false, false, false}, 270.f}, {{false, true, false, false, false}, 180.f},
        {{false, false, true, false, false}, 225.f}, {{false, false, false, true, false}, 300.f},
        {{false, false, false, false, true}, 240.f}, {{true, true, false, false, false}, 180.f},
        {{true, false, true, true, false}, 300.f},   {{true, true, true, true, true}, 240.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        TestWorld tw;
        platform::SceneObject& o = newShot(tw, c.flags);
        // Non-zero x and y show whether a flag resets those axes or only sets z; with no flag all
        // three must survive.
        o.setRotation({10.f, 20.f, 45.f});
        tw.run(1);
        platform::Vec3 r = o.eulerAngles();
        EXPECT_FLOAT_EQ(r.z, c.z);
        // A set flag replaces the whole rotation.
        bool any = c.flags.L || c.flags.U || c.flags.UL || c.flags.DL || c.flags.E4UL;
        EXPECT_FLOAT_EQ(r.x, any ? 0.f : 10.f);
        EXPECT_FLOAT_EQ(r.y, any ? 0.f : 20.f);
    }
}

// EnmyFre goes on either kind of contact with a Block, EnmyFre_New only on a trigger contact; the
// other tags tried here remove neither.
TEST(EnemyShots, WallRemovalByContactKind) {
    struct Case {
        bool newKind;
        bool trigger;
        const char* otherTag;
        bool removed;
    };
    const Case cases[] = {
        {false, false, "Block", true},        {false, true, "Block", true},   {true, true, "Block", true},
        {true, false, "Block", false},        {false, true, "Player", false}, {false, false, "Enemy1", false},
        {true, true, "EnemySwitchOn", false}, {true, true, "PlyrFre", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.newKind ? "EnmyFre_New " : "EnmyFre ") + (c.trigger ? "trigger " : "solid ") +
                     c.otherTag);
        TestWorld tw;
        platform::SceneObject& shot = tw->create("shot");
        platform::Component* comp = nullptr;
        if (c.newKind)
            comp = &shot.add<enemies::EnmyFre_New>();
        else
            comp = &shot.add<enemies::EnmyFre>();
        platform::SceneObject& other = tw->create("other");
        other.setTag(c.otherTag);
        tw.run(1);
        platform::ObjectRef ref = shot.ref();
        if (c.trigger)
            comp->triggerEnter(other);
        else
            comp->collisionEnter(other);
        tw.run(1);
        EXPECT_EQ(!ref, c.removed);
    }
}

// Shots flying left into a wall one unit away, on real bodies and colliders.
TEST(EnemyShots, WallRemovalOnRealContacts) {
    struct Case {
        bool newKind;
        bool shotTrigger;
        bool wallTrigger;
        const char* wallTag;
        bool removed;
    };
    // A trigger on either side makes the contact a trigger contact, so EnmyFre_New goes when only
    // the wall or only the shot is one, and survives when both are solid.
    const Case cases[] = {
        {false, false, false, "Block", true},   {false, false, true, "Block", true},
        {false, true, false, "Block", true},    {true, false, false, "Block", false},
        {true, false, true, "Block", true},     {true, true, false, "Block", true},
        {false, false, false, "Player", false}, {true, true, true, "EnemySweep", false},
    };
    auto flag = [](bool b) { return b ? std::string("true") : std::string("false"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.newKind ? "EnmyFre_New" : "EnmyFre") << " shot " << (c.shotTrigger ? "trigger" : "solid")
                     << ", wall " << (c.wallTrigger ? "trigger " : "solid ") << c.wallTag);
        TestWorld tw;
        // A strength of 50 on a push of (-2, 0) sends the shot left at 2 units a second.
        std::string launch = c.newKind ? R"({"type": "EnmyFre_New", "Fre_L": true, "freFce": 50})"
                                       : R"({"type": "EnmyFre", "Fre_L": true, "spd": 50})";
        tw.loadJson(R"({"objects": [
            {"id": "wall", "tag": ")" +
                    std::string(c.wallTag) + R"(", "position": [-1, 0, 0],
             "components": [{"type": "BoxCollider", "size": [0.5, 4], "isTrigger": )" +
                    flag(c.wallTrigger) + R"(}]},
            {"id": "shot", "tag": "EnemyFre", "components": [{"type": "Body", "gravityScale": 0},
             {"type": "BoxCollider", "size": [0.2, 0.2], "isTrigger": )" +
                    flag(c.shotTrigger) + "}, " + launch + "]}]}");
        platform::SceneObject& shot = *tw->findByFileId("shot");
        platform::ObjectRef ref = shot.ref();
        // The shot's left edge starts at -0.1 and the wall's near face is at -0.75, so at 2 units
        // a second they meet after about a third of this 1 s run.
        tw.run(100);
        EXPECT_EQ(!ref, c.removed);
        // A survivor stopped by a solid wall rests near -0.65, and one passing a trigger goes
        // further left. Both are beyond -0.5, so a shot that never arrived cannot count as having
        // survived the contact.
        if (!c.removed) {
            EXPECT_LT(shot.position().x, -0.5f) << "the shot reached the wall";
        }
    }
}

}  // namespace
