/*
 * Loads small JSON scenes with a PlayerFollow object, runs a set number of frames and compares its
 * position exactly. While there is a target, the expected place is the target's x plus 3, the
 * object's own height and a depth of -27. The cases differ in the target: absent, replaced by the
 * look-up, moved, or removed.
 */
#include <gtest/gtest.h>

#include "effects/PlayerFollow.hpp"
#include "support/TestWorld.hpp"

using testing_support::TestWorld;

namespace {

platform::SceneObject& byId(TestWorld& tw, const char* id) {
    platform::SceneObject* o = tw->findByFileId(id);
    EXPECT_NE(o, nullptr) << id;
    return *o;
}

}  // namespace

TEST(PlayerFollow, WithoutACraftTheObjectNeverMoves) {
    TestWorld tw;
    tw.loadJson(R"({"objects": [
        {"id": "f", "position": [1, 2, 3], "components": [{"type": "PlayerFollow"}]}]})");
    tw.run(20);
    EXPECT_EQ(byId(tw, "f").position(), (platform::Vec3{1, 2, 3}));
}

// The scene's own reference is used until the look-up replaces it.
TEST(PlayerFollow, FollowsTheSceneReferenceUntilTheLookUpThenTheTaggedCraft) {
    TestWorld tw;
    tw.loadJson(R"({"objects": [
        {"id": "decoy", "position": [10, 0, 0]},
        {"id": "craft", "tag": "Player", "position": [20, 5, 0]},
        {"id": "f", "position": [0, 2, 0], "components": [{"type": "PlayerFollow", "player": "#decoy"}]}]})");
    // One frame is enough to follow the decoy, 10 + 3 = 13. Two more let the look-up take over, 20
    // + 3 = 23.
    tw.run(1);
    EXPECT_EQ(byId(tw, "f").position(), (platform::Vec3{13, 2, -27}));
    tw.run(2);
    EXPECT_EQ(byId(tw, "f").position(), (platform::Vec3{23, 2, -27}));
}

TEST(PlayerFollow, TracksOnlyXKeepsItsHeightAndForcesDepth) {
    TestWorld tw;
    tw.loadJson(R"({"objects": [
        {"id": "craft", "tag": "Player", "position": [0, 0, 0]},
        {"id": "f", "position": [0, -1, 4], "components": [{"type": "PlayerFollow"}]}]})");
    tw.run(3);
    auto& craft = byId(tw, "craft");
    // The craft's y and z change too, so a follower that copied either of them would fail here.
    for (float x : {1.f, 2.5f, 7.f}) {
        craft.setPosition({x, x * 3.f, 9.f});
        tw.run(1);
        EXPECT_EQ(byId(tw, "f").position(), (platform::Vec3{x + 3.f, -1.f, -27.f}));
    }
}

TEST(PlayerFollow, StopsForGoodWhenTheCraftIsRemoved) {
    TestWorld tw;
    tw.loadJson(R"({"objects": [
        {"id": "craft", "tag": "Player", "position": [4, 0, 0]},
        {"id": "f", "position": [0, 0, 0], "components": [{"type": "PlayerFollow"}]}]})");
    tw.run(3);
    auto& craft = byId(tw, "craft");
    // Following this move would give 9; the expected 7 is still 4 + 3 from before the removal.
    craft.setPosition({6, 0, 0});
    tw->remove(craft);
    // Removed this frame: it already counts as gone.
    tw.run(1);
    EXPECT_EQ(byId(tw, "f").position(), (platform::Vec3{7, 0, -27}));

    // The same tag at x 50 would pull the object to 53 if the look-up ran again.
    platform::SceneObject& reborn = tw->create("reborn");
    reborn.setTag("Player");
    reborn.setPosition({50, 0, 0});
    tw.run(10);
    EXPECT_EQ(byId(tw, "f").position(), (platform::Vec3{7, 0, -27}));
}
