#include <gtest/gtest.h>

#include <string>

#include "enemies/EnmyFre.hpp"
#include "enemies/EnmyFre_New.hpp"
#include "platform/Body.hpp"
#include "platform/World.hpp"
#include "support/TestWorld.hpp"

namespace {

using testing_support::TestWorld;

struct NewShotFlags {
    bool L, U, UL, DL, E4UL;
};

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

TEST(EnemyShots, NewShotTurnsToItsLastSetFlag) {
    struct Case {
        NewShotFlags flags;
        float z;
    };
    const Case cases[] = {
        {{false, false, false, false, false}, 45.f},  // untouched: keeps its own turn
        {{true, false, false, false, false}, 270.f},  {{false, true, false, false, false}, 180.f},
        {{false, false, true, false, false}, 225.f},  {{false, false, false, true, false}, 300.f},
        {{false, false, false, false, true}, 240.f},  {{true, true, false, false, false}, 180.f},
        {{true, false, true, true, false}, 300.f},    {{true, true, true, true, true}, 240.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        TestWorld tw;
        platform::SceneObject& o = newShot(tw, c.flags);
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

TEST(EnemyShots, WallRemovalByContactKind) {
    struct Case {
        bool newKind;
        bool trigger;
        const char* otherTag;
        bool removed;
    };
    const Case cases[] = {
        {false, false, "Block", true},  {false, true, "Block", true},    {true, true, "Block", true},
        {true, false, "Block", false},  {false, true, "Player", false},  {false, false, "Enemy1", false},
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

}  // namespace
