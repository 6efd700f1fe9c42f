#include <gtest/gtest.h>

#include <string>

#include "enemies/DoorObjManager.hpp"
#include "platform/World.hpp"
#include "support/TestWorld.hpp"

namespace {

using testing_support::fixture;
using testing_support::TestWorld;

constexpr const char* DOOR = R"({"objects": [
    {"id": "top", "position": [20, 2, 0]},
    {"id": "bottom", "position": [20, -2, 0]},
    {"id": "door", "position": [20, 0.5, 0],
     "components": [{"type": "BoxCollider", "size": [0.5, 4]},
                    {"type": "DoorObjManager", "tpDoor": "#top", "bmDoor": "#bottom", "mveTme": 0.5,
                     "Explo_Yellow": "explo_yellow", "SFX_DrOpen": "sfx_door"}]},
    {"id": "other"}
]})";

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
    const Case cases[] = {{"PlyrFre", true}, {"Player", true},  {"Enemy1", false}, {"EnemyFre", false},
                          {"Block", false},  {"Turet", false}, {"", false},       {"player", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        TestWorld tw({fixture("enemies")});
        tw.loadJson(DOOR);
        tw.run(1);
        platform::SceneObject& door = *tw->findByFileId("door");
        platform::SceneObject& other = *tw->findByFileId("other");
        other.setTag(c.tag);
        platform::ObjectRef ref = door.ref();
        door.get<enemies::DoorObjManager>()->collisionEnter(other);
        tw.run(1);
        EXPECT_EQ(!ref, c.opens);
        ASSERT_EQ(count(tw, "explo_yellow"), c.opens ? 1 : 0);
        ASSERT_EQ(count(tw, "sfx_door"), c.opens ? 1 : 0);
        if (!c.opens) continue;
        for (auto* o : tw->objects()) {
            if (o->name() == "explo_yellow") {
                EXPECT_EQ(o->position(), (platform::Vec3{20.f, 0.5f, 0.f}));
            }
            if (o->name() == "sfx_door") {
                EXPECT_EQ(o->position(), (platform::Vec3{0.f, 0.f, -10.f}));
            }
        }
        EXPECT_TRUE(tw->findByFileId("top")) << "the leaves stay";
        EXPECT_TRUE(tw->findByFileId("bottom"));
    }
}

}  // namespace
