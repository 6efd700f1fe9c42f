#include <gtest/gtest.h>

#include <vector>

#include "enemies/BnsFly.hpp"
#include "platform/physics/Body.hpp"
#include "support/TestWorld.hpp"

namespace {

using testing_support::fixture;
using testing_support::TestWorld;

// The floating_bonus prefab: 1 kg, no gravity, sped 10. A push lasts one
// 0.02 s step, so each turn leaves the item at (-2, ±10) × 10 × 0.02.
constexpr float VX = -0.4f;
constexpr float VY = 2.f;

struct Floating : ::testing::Test {
    TestWorld tw{{fixture("enemies")}};
    platform::SceneObject* item = nullptr;
    platform::SceneObject* zone = nullptr;

    // The zone starts far away; moving it onto the item raises a real entry.
    void load() {
        tw.loadJson(R"({"objects": [
            {"id": "item", "prefab": "floating_bonus", "position": [0, 0, 0]},
            {"id": "zone", "tag": "EnemySwitchOn", "position": [-50, 0, 0],
             "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 1]}]},
            {"id": "zone2", "tag": "EnemySwitchOn", "position": [-60, 0, 0]}
        ]})");
        item = tw->findByFileId("item");
        zone = tw->findByFileId("zone");
    }
    platform::Vec2 v() { return item->get<platform::Body>()->velocity(); }
    // Frames at which the new push showed, over `frames` frames. A turn stops
    // the item at once; its push acts in the next physics step.
    std::vector<int> turns(int frames, float& lastVy) {
        std::vector<int> at;
        for (int f = 1; f <= frames; ++f) {
            tw.run(1);
            float vy = v().y;
            if (vy == 0.f) continue;
            if (vy != lastVy) {
                EXPECT_NEAR(v().x, VX, 1e-4) << "every turn stops it, then pushes it left";
                EXPECT_NEAR(vy, -lastVy, 1e-4) << "the other way";
                at.push_back(f);
            }
            lastVy = vy;
        }
        return at;
    }
};

TEST_F(Floating, RestsUntilAZoneThenZigzagsUpFirstEveryTwoSeconds) {
    load();
    tw.run(300);
    EXPECT_EQ(v().x, 0.f);
    EXPECT_EQ(v().y, 0.f);
    EXPECT_EQ(item->position().x, 0.f);

    zone->setPosition({0.f, 0.f, 0.f});
    tw.run(4);
    EXPECT_NEAR(v().x, VX, 1e-4);
    EXPECT_NEAR(v().y, VY, 1e-4) << "the first push goes up-left";
    float vy = v().y;
    std::vector<int> at = turns(1100, vy);
    ASSERT_EQ(at.size(), 5u);
    // A turn comes on the first frame the timer has reached 2 s (float sums of
    // 10 ms frames may need one more), its push showing after the next step.
    EXPECT_NEAR(at[0], 198, 2);
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 201, 2) << i;
    EXPECT_LT(item->position().x, -3.f);
}

// A second zone turns it at once; the timed turns keep their rhythm.
TEST_F(Floating, SecondZoneGivesAnExtraTurnWithoutRestartingTheTimer) {
    load();
    zone->setPosition({0.f, 0.f, 0.f});
    tw.run(4);
    float vy = v().y;
    ASSERT_NEAR(vy, VY, 1e-4);
    zone->setPosition({-50.f, 0.f, 0.f});  // the zigzag must not bring it back in
    std::vector<int> before = turns(70, vy);
    EXPECT_TRUE(before.empty());
    item->get<enemies::BnsFly>()->triggerEnter(*tw->findByFileId("zone2"));
    tw.run(2);
    EXPECT_NEAR(v().y, -VY, 1e-4) << "an extra turn, downwards";
    vy = v().y;
    std::vector<int> at = turns(400, vy);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0], 200 - 74, 3) << "timed turn still 2 s after waking";
    EXPECT_NEAR(at[1], 400 - 74, 3);
}

}  // namespace
