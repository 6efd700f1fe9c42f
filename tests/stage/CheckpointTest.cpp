/*
 * Checks where a craft comes back after a death. A checkpoint touched by the craft writes its
 * position to the static A::ChopperDethPosi, and the stage manager reads that field when it
 * respawns. The first test calls the trigger handler directly to check the tag filter, the second
 * goes through physics, and the last shows that the field survives a change of stage.
 */
#include <gtest/gtest.h>

#include "stage/ReSpnPoint.hpp"
#include "stage/StageScene.hpp"

namespace {

using namespace stage_tests;
using testing_support::fixture;
using testing_support::TestWorld;
using A = state::AppManagerState;

// Two checkpoints with trigger boxes, one of them a child, and objects that
// are not the craft.
nlohmann::json checkpoints() {
    // As a child, cpB has the world position (10 + 2, 0 - 1, 0 + 0.5) = (12, -1, 0.5). The tags
    // "player" and "Player " are near misses that only an exact comparison rejects.
    return nlohmann::json::parse(R"([
      { "id": "cpA", "position": [5, 1, 0],
        "components": [ { "type": "ReSpnPoint" }, { "type": "BoxCollider", "isTrigger": true } ] },
      { "id": "holder", "position": [10, 0, 0], "children": [
          { "id": "cpB", "position": [2, -1, 0.5],
            "components": [ { "type": "ReSpnPoint" }, { "type": "BoxCollider", "isTrigger": true } ] } ] },
      { "id": "enemy", "tag": "Enemy1", "position": [-20, 0, 0],
        "components": [ { "type": "Body", "kind": "kinematic" }, { "type": "BoxCollider" } ] },
      { "id": "shot", "tag": "PlyrFre" }, { "id": "lower", "tag": "player" }, { "id": "spaced", "tag": "Player " }
    ])");
}

// Skips physics, so objects without a collider can be tried too. The id must name an object with a
// ReSpnPoint, as the result is used unchecked.
void enter(TestWorld& tw, const std::string& checkpoint, platform::SceneObject& other) {
    byId(tw, checkpoint).get<stage::ReSpnPoint>()->triggerEnter(other);
}

TEST(Checkpoint, OnlyTheCraftMovesTheRespawnPoint) {
    TestWorld tw{{fixture("stage")}};
    // Differs from the position of cpA, so any write would show.
    A::ChopperDethPosi = {1, 2, 3};
    tw.loadJson(nlohmann::json{{"objects", checkpoints()}}.dump());
    tw.run(1);
    for (const char* id : {"enemy", "shot", "lower", "spaced"}) {
        enter(tw, "cpA", byId(tw, id));
        EXPECT_EQ(A::ChopperDethPosi, (platform::Vec3{1, 2, 3})) << id;
    }
}

TEST(Checkpoint, DeathRespawnsAtTheLastCheckpointFlownThrough) {
    TestWorld tw{{fixture("stage")}};
    tw.loadJson(stageScene({.extra = checkpoints()}));
    tw.runFor(0.2);
    auto fly = [&](platform::SceneObject& o, platform::Vec3 to) {
        o.setPosition(to);
        tw.run(3);  // at least one physics step
    };
    // The enemy has a body and a collider and lands right on cpA, so only its tag keeps the point
    // unchanged.
    fly(byId(tw, "enemy"), {5, 1, 0});
    EXPECT_EQ(A::ChopperDethPosi, (platform::Vec3{0, 0, 0}));

    auto& craft = *tw->findWithTag("Player");
    // Placed off centre on purpose: the stored x must be the checkpoint's 5, not the craft's 5.2.
    fly(craft, {5.2f, 1, 0});
    EXPECT_EQ(A::ChopperDethPosi, (platform::Vec3{5, 1, 0}));
    fly(craft, {12, -1, 0});
    // The checkpoint's own world position, z included.
    EXPECT_EQ(A::ChopperDethPosi, (platform::Vec3{12, -1, 0.5}));
    killCraft(tw);
    tw.runFor(2.1);
    auto* respawned = tw->findWithTag("Player");
    ASSERT_NE(respawned, nullptr);
    EXPECT_EQ(respawned->position(), (platform::Vec3{12, -1, 0.5}));
}

TEST(Checkpoint, RespawnPointOutlivesTheStage) {
    TestWorld tw{{fixture("stage")}};
    tw.loadJson(stageScene());
    tw.runFor(0.2);
    killCraft(tw);
    tw.runFor(2.1);
    // With no checkpoint passed the craft returns to the origin, not to its entry point at (-5, 2,
    // 0).
    EXPECT_EQ(tw->findWithTag("Player")->position(), (platform::Vec3{0, 0, 0})) << "none passed since app start";

    A::ChopperDethPosi = {7, 3, 0};
    tw.loadJson(stageScene({.isFstStg = false}));
    tw.runFor(0.2);
    EXPECT_EQ(A::ChopperDethPosi, (platform::Vec3{7, 3, 0}));
    // The second death of the test leaves 2 of the 4 lives, so a respawn still follows.
    killCraft(tw);
    tw.runFor(2.1);
    EXPECT_EQ(tw->findWithTag("Player")->position(), (platform::Vec3{7, 3, 0}));
}

}  // namespace
