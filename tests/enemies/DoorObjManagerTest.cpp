/*
 * Checks that a door opens only for objects tagged PlyrFre or Player, and what opening does: the
 * barrier goes, one explosion and one sound object appear, and the two leaves slide apart. The
 * first two tests call collisionEnter directly, so the tag alone decides the outcome. The last one
 * drops a body onto the barrier and lets the physics step raise the contact.
 */
#include <gtest/gtest.h>

#include <string>

#include "enemies/DoorObjManager.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Collider.hpp"
#include "support/TestWorld.hpp"

namespace {

using testing_support::fixture;
using testing_support::TestWorld;

// The barrier is 4 high and centred on y = 0.5, so it spans -1.5 to 2.5. The object called other
// has no collider and serves as the argument for the direct calls.
constexpr const char* DOOR = R"({"objects": [
    {"id": "top", "position": [20, 2, 0]},
    {"id": "bottom", "position": [20, -2, 0]},
    {"id": "door", "position": [20, 0.5, 0],
     "components": [{"type": "BoxCollider", "size": [0.5, 4]},
                    {"type": "DoorObjManager", "tpDoor": "#top", "bmDoor": "#bottom", "mveTme": 0.5,
                     "Explo_Yellow": "explo_yellow", "SFX_DrOpen": "sfx_door"}]},
    {"id": "other"}
]})";

// Counts by exact object name, which the checks expect spawned prefabs to carry.
int count(TestWorld& tw, const std::string& name) {
    int n = 0;
    for (auto* o : tw->objects()) n += o->name() == name;
    return n;
}

TEST(Doors, OnlyThePlayersShotOrTheCraftOpensTheDoor) {
    struct Case {
        const char* tag;
        bool opens;
    };
    const Case cases[] = {{"PlyrFre", true}, {"Player", true}, {"Enemy1", false}, {"EnemyFre", false},
                          {"Block", false},  {"Turet", false}, {"", false},       {"player", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        TestWorld tw({fixture("enemies")});
        tw.loadJson(DOOR);
        tw.run(1);
        platform::SceneObject& door = *tw->findByFileId("door");
        platform::SceneObject& other = *tw->findByFileId("other");
        other.setTag(c.tag);
        // The door reference must not be used after the door is destroyed, so the outcome is read
        // through this ref, which turns false.
        platform::ObjectRef ref = door.ref();
        door.get<enemies::DoorObjManager>()->collisionEnter(other);
        tw.run(1);
        EXPECT_EQ(!ref, c.opens);
        ASSERT_EQ(count(tw, "explo_yellow"), c.opens ? 1 : 0);
        ASSERT_EQ(count(tw, "sfx_door"), c.opens ? 1 : 0);
        // The remaining checks concern what opening leaves behind, and a door that stayed shut has
        // none of it.
        if (!c.opens) continue;
        for (auto* o : tw->objects()) {
            if (o->name() == "explo_yellow") {
                EXPECT_EQ(o->position(), (platform::Vec3{20.f, 0.5f, 0.f}));
            }
            if (o->name() == "sfx_door") {
                // The sound object is expected at this fixed place and not at the door, unlike the
                // explosion.
                EXPECT_EQ(o->position(), (platform::Vec3{0.f, 0.f, -10.f}));
            }
        }
        EXPECT_TRUE(tw->findByFileId("top")) << "the leaves stay";
        EXPECT_TRUE(tw->findByFileId("bottom"));
    }
}

// The leaves slide 2 up and 2 down over mveTme with the facility's default
// ease-out: three quarters of the way at half time.
TEST(Doors, LeavesSlideApartAndStay) {
    TestWorld tw({fixture("enemies")});
    tw.loadJson(DOOR);
    tw.run(1);
    platform::SceneObject& top = *tw->findByFileId("top");
    platform::SceneObject& bottom = *tw->findByFileId("bottom");
    platform::SceneObject& door = *tw->findByFileId("door");
    platform::SceneObject& shot = *tw->findByFileId("other");
    shot.setTag("PlyrFre");
    door.get<enemies::DoorObjManager>()->collisionEnter(shot);
    // At 10 ms a frame this is 0.25 s, half of mveTme. A quadratic ease-out gives 1 - 0.5 × 0.5 =
    // 0.75, and 0.75 of a slide of 2 is 1.5. The door object is gone by now, so the slide must not
    // depend on it.
    tw.run(25);
    EXPECT_NEAR(top.position().y, 2.f + 1.5f, 0.05f);
    EXPECT_NEAR(bottom.position().y, -2.f - 1.5f, 0.05f);
    // Running well past the end of the slide shows that the leaves stop at their targets and do
    // not drift back.
    tw.run(100);
    EXPECT_FLOAT_EQ(top.position().y, 4.f);
    EXPECT_FLOAT_EQ(bottom.position().y, -4.f);
    EXPECT_FLOAT_EQ(top.position().x, 20.f);
}

// Bodies falling onto the barrier: only the player's kinds open it.
TEST(Doors, RealContactsOpenItForThePlayersKindsOnly) {
    for (const char* tag : {"PlyrFre", "Player", "Enemy1", "EnemyFre"}) {
        SCOPED_TRACE(tag);
        TestWorld tw({fixture("enemies")});
        tw.loadJson(DOOR);
        platform::SceneObject& faller = tw->create("faller");
        faller.setTag(tag);
        faller.setPosition({20.f, 4.f, 0.f});
        faller.add<platform::Body>();
        // With a half height of 0.15 the faller comes to rest near y = 2.65 on a closed barrier,
        // so the limit of 2 further down leaves room for contact tolerance.
        faller.add<platform::BoxCollider>().size = {0.3f, 0.3f, 0.f};
        platform::ObjectRef door = tw->findByFileId("door")->ref();
        tw.run(150);
        // The conversion to std::string makes this compare text, since comparing two char pointers
        // would compare addresses.
        bool opens = std::string(tag) == "PlyrFre" || std::string(tag) == "Player";
        EXPECT_EQ(!door, opens);
        EXPECT_EQ(count(tw, "explo_yellow"), opens ? 1 : 0);
        if (!opens) {
            EXPECT_GT(faller.position().y, 2.f) << "the closed barrier holds the faller up";
        }
    }
}

}  // namespace
