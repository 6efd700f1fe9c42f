/*
 * Checks how a left-flying enemy wakes, fires, looks for the player's craft and leaves the world.
 * Most tests load a scene of two flyers, hand a contact straight to triggerEnter, step frames of
 * 0.01 s, then read the component's fields, the objects in the world and the counters in
 * AppManagerState. Those counters are shared between enemies, so an expected value depends on what
 * ran earlier in the same test. The last test replaces the direct calls with real bodies and
 * colliders.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/EnemyCtrlLeft.hpp"
#include "platform/physics/Body.hpp"
#include "platform/render/SpriteView.hpp"
#include "state/SharedState.hpp"
#include "support/TestWorld.hpp"

namespace {

using state::AppManagerState;
using testing_support::fixture;
using testing_support::TestWorld;

// Two enemies and one object of every tag the enemy reacts to; contacts are
// delivered by calling the hook, as the physics adapter would.
std::string scene(bool isFre, bool isDbleFre) {
    // Only enemy a receives these switches; b keeps whatever the prefab sets.
    std::string fire = std::string(R"("isFre": )") + (isFre ? "true" : "false") + R"(, "isDbleFre": )" +
                       (isDbleFre ? "true" : "false");
    return R"({"objects": [
        {"id": "a", "prefab": "flyer", "position": [10, 1, 0], "set": {"EnemyCtrlLeft": {)" +
           fire + R"(}}},
        {"id": "b", "prefab": "flyer", "position": [12, 1, 0]},
        {"id": "on1", "tag": "EnemySwitchOn"},
        {"id": "on2", "tag": "EnemySwitchOn"},
        {"id": "sweep", "tag": "EnemySweep"},
        {"id": "wall", "tag": "Block"},
        {"id": "craftShot", "tag": "PlyrFre"}
    ]})";
}

struct Flyers : ::testing::Test {
    TestWorld tw{{fixture("enemies")}};
    platform::SceneObject& obj(const char* id) { return *tw->findByFileId(id); }
    enemies::EnemyCtrlLeft& enemy(const char* id) { return *obj(id).get<enemies::EnemyCtrlLeft>(); }
    bool shown(const char* id) { return obj(id).get<platform::SpriteView>()->shown; }
    void touch(const char* enemyId, const char* otherId) { enemy(enemyId).triggerEnter(obj(otherId)); }
    // Counts objects present now. The volley test relies on shots staying in the world, since it
    // accepts only a rise of exactly one.
    int count(const std::string& name) {
        int n = 0;
        for (auto* o : tw->objects()) n += o->name() == name;
        return n;
    }
    void load(bool isFre = false, bool isDbleFre = false) {
        tw.loadJson(scene(isFre, isDbleFre));
        tw.run(1);
    }
};

// Three contacts over two zones raise EnemyCntr by 1, because a contact after waking adds nothing.
// Enemy b then adds its own 1, so waking is remembered per enemy while the total is shared.
TEST_F(Flyers, WakeOnceHoweverManyZonesAndShowThePicture) {
    load();
    EXPECT_FALSE(shown("a"));
    EXPECT_FALSE(enemy("a").cnFly);
    touch("a", "on1");
    touch("a", "on2");
    touch("a", "on1");
    EXPECT_TRUE(enemy("a").cnFly);
    EXPECT_TRUE(shown("a"));
    EXPECT_FLOAT_EQ(AppManagerState::EnemyCntr, 1.f);
    touch("b", "on2");
    EXPECT_FLOAT_EQ(AppManagerState::EnemyCntr, 2.f);
    EXPECT_FLOAT_EQ(AppManagerState::eny_RemainCntr, 0.f);
}

// Sweep and wall both remove the enemy, woken or not, but only the sweep adds 1 to eny_RemainCntr.
// The craft's shot leaves the enemy and both counters as they were.
TEST_F(Flyers, SweepWallAndOtherContacts) {
    struct Case {
        const char* other;
        bool woken;
        float remain;
        bool removed;
    };
    const Case cases[] = {
        {"sweep", false, 1.f, true}, {"sweep", true, 1.f, true},      {"wall", false, 0.f, true},
        {"wall", true, 0.f, true},   {"craftShot", true, 0.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.other) + (c.woken ? " woken" : " dormant"));
        // Each case needs counters at zero; carried over, the second sweep would read 2 rather
        // than 1.
        state::resetSharedState();
        load();
        if (c.woken) touch("a", "on1");
        float woken = AppManagerState::EnemyCntr;
        // The handle is taken before the contact because it can still be asked afterwards whether
        // the object exists, which a plain reference cannot.
        platform::ObjectRef a = obj("a").ref();
        touch("a", c.other);
        tw.run(1);
        EXPECT_EQ(!a, c.removed);
        EXPECT_FLOAT_EQ(AppManagerState::eny_RemainCntr, c.remain);
        EXPECT_FLOAT_EQ(AppManagerState::EnemyCntr, woken);
    }
}

TEST_F(Flyers, AllwFlyWakesWithoutCountingOrShowing) {
    load();
    // Called by its registered name, so the registration is covered too. This path sets cnFly but
    // skips the picture and the counter that a zone contact handles.
    tw.registry.find("EnemyCtrlLeft")->operation("AllwFly")->call(enemy("a"));
    EXPECT_TRUE(enemy("a").cnFly);
    EXPECT_FALSE(shown("a"));
    EXPECT_FLOAT_EQ(AppManagerState::EnemyCntr, 0.f);
}

TEST_F(Flyers, FirstVolleyOnFirstFrameAwakeThenEveryTwoToFiveSeconds) {
    load(true);
    tw.run(300);
    EXPECT_EQ(count("enemy_shot"), 0) << "a dormant enemy never fires";
    touch("a", "on1");
    tw.run(1);
    EXPECT_EQ(count("enemy_shot"), 1);

    std::vector<int> volleyFrames{0};
    int shots = 1;
    // 30000 frames are 300 s, room for at least 59 intervals of at most 5 s, so all four lengths
    // should turn up.
    for (int f = 1; f <= 30000; ++f) {
        tw.run(1);
        int now = count("enemy_shot");
        if (now != shots) {
            ASSERT_EQ(now, shots + 1) << "one shot per volley";
            volleyFrames.push_back(f);
            shots = now;
        }
    }
    std::vector<int> seen(7, 0);
    for (std::size_t i = 1; i < volleyFrames.size(); ++i) {
        int frames = volleyFrames[i] - volleyFrames[i - 1];
        // Rounding recovers the drawn whole seconds: a gap of 201 frames gives 2.01 and so 2, and
        // the checks below then admit 200 or 201 frames. The assertions also keep the index within
        // seen.
        int seconds = static_cast<int>(std::lround(frames / 100.0));
        ASSERT_GE(seconds, 2);
        ASSERT_LE(seconds, 5);
        // Strictly more than the drawn interval, on the first frame past it.
        EXPECT_GE(frames, seconds * 100);
        EXPECT_LE(frames, seconds * 100 + 1);
        ++seen[static_cast<std::size_t>(seconds)];
    }
    for (int s = 2; s <= 5; ++s) EXPECT_GT(seen[static_cast<std::size_t>(s)], 0) << s << " s never drawn";
}

TEST_F(Flyers, DoubleVolleyFromTheMuzzleFirstShotFirst) {
    load(true, true);
    touch("a", "on1");
    tw.run(1);
    std::vector<platform::SceneObject*> shots;
    for (auto* o : tw->objects())
        if (o->name() == "enemy_shot" || o->name() == "enemy_shot0") shots.push_back(o);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0]->name(), "enemy_shot");
    EXPECT_EQ(shots[1]->name(), "enemy_shot0");
    platform::Vec3 muzzle = obj("a").findChild("muzzle")->position();
    for (auto* s : shots) {
        EXPECT_NEAR(s->position().x, muzzle.x, 1e-3);
        EXPECT_NEAR(s->position().y, muzzle.y, 1e-3);
    }
}

TEST_F(Flyers, NoFireSettingNeverFires) {
    load(false, true);
    touch("a", "on1");
    // These 30 s are six times the longest interval, so a volley ruled by isDbleFre alone would
    // have shown.
    tw.run(3000);
    EXPECT_EQ(count("enemy_shot") + count("enemy_shot0"), 0);
}

TEST_F(Flyers, AwakeEnemySearchesForAMissingCraftAboutOnceASecond) {
    load();
    touch("a", "on1");
    std::vector<int> searches;
    float last = enemy("a").fndChpperTmr;
    for (int f = 1; f <= 550; ++f) {
        tw.run(1);
        float now = enemy("a").fndChpperTmr;
        // A search resets the timer, so a fall from one frame to the next marks one.
        if (now < last) searches.push_back(f);
        last = now;
    }
    ASSERT_EQ(searches.size(), 5u);
    for (std::size_t i = 1; i < searches.size(); ++i) EXPECT_NEAR(searches[i] - searches[i - 1], 100, 1);

    platform::SceneObject& craft = tw->create("craft");
    craft.setTag("Player");
    tw.run(102);
    EXPECT_TRUE(enemy("a").thisChopper == craft.ref());
    // With a live craft in hand the timer only grows.
    tw.run(300);
    EXPECT_GT(enemy("a").fndChpperTmr, 3.f);
}

TEST_F(Flyers, DormantEnemySearchesOnceAfterATenthOfASecond) {
    tw.loadJson(scene(false, false));
    // The craft is absent for the first 0.05 s and present from then until 0.15 s, so the single
    // search at about 0.1 s finds it. A search on the first frame would have come up empty.
    tw.run(5);
    platform::SceneObject& craft = tw->create("craft");
    craft.setTag("Player");
    tw.run(10);
    EXPECT_TRUE(enemy("a").thisChopper == craft.ref());
    tw->remove(craft);
    tw.run(1);
    platform::SceneObject& again = tw->create("craft");
    again.setTag("Player");
    // A second craft is there for 5 s, yet the handle stays empty: the dormant enemy has spent its
    // one search.
    tw.run(500);
    EXPECT_FALSE(enemy("a").thisChopper);
    EXPECT_FLOAT_EQ(enemy("a").fndChpperTmr, 0.f);
}

// Real bodies and colliders: the flyer starts inside two activation zones and
// coasts into a tall sweep zone or wall. The prefab's sped 100 on 1 kg gives
// a push of 200 for one 0.02 s step: 4 units a second.
TEST(FlyersOnRealBodies, OnePushHoweverManyZonesThenTheFarSide) {
    struct Case {
        bool upDown;
        const char* farTag;
        platform::Vec2 velocity;
        float remain;
    };
    const Case cases[] = {
        {false, "EnemySweep", {-4, 0}, 1.f},
        {true, "EnemySweep", {-4, 4}, 1.f},
        {false, "Block", {-4, 0}, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.farTag << (c.upDown ? " up-left" : " left"));
        TestWorld tw{{fixture("enemies")}};
        // Both zones cover the flyer's start, so it gets two enter contacts; a push for each would
        // give 8 units a second instead of 4.
        tw.loadJson(std::string(R"({"objects": [
            {"id": "a", "prefab": "flyer", "set": {"EnemyCtrlLeft": {"isUpDownMve": )") +
                    (c.upDown ? "true" : "false") + R"(}}},
            {"tag": "EnemySwitchOn", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2]}]},
            {"tag": "EnemySwitchOn", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 3]}]},
            {"tag": ")" +
                    c.farTag + R"(", "position": [-6, 0, 0],
             "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 40]}]}
        ]})");
        platform::SceneObject& a = *tw->findByFileId("a");
        platform::ObjectRef ref = a.ref();
        tw.run(10);
        platform::Vec2 v = a.get<platform::Body>()->velocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1e-3);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-3);
        EXPECT_TRUE(a.get<platform::SpriteView>()->shown);
        EXPECT_FLOAT_EQ(AppManagerState::EnemyCntr, 1.f);
        // At 4 units a second the flyer can cover 8 units in these 2 s, and the far zone's near
        // face is at x = -5.5. Going up-left it has also climbed about 5.5 by then, well within
        // the zone's 20 above centre.
        tw.run(200);
        EXPECT_FALSE(ref);
        EXPECT_FLOAT_EQ(AppManagerState::EnemyCntr, 1.f);
        EXPECT_FLOAT_EQ(AppManagerState::eny_RemainCntr, c.remain);
    }
}

}  // namespace
