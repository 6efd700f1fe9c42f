/*
 * Checks how bonus items are placed at the start of a stage, by BnsPtsMagr on a random half of its
 * markers and by BnsPtSelec on its own spot. Scenes are assembled as JSON text, run for a frame or
 * a few, and then scanned for objects whose tag marks them as bonuses. Most checks compare sets of
 * positions, so each marker has a place of its own and two items on one marker collapse into a
 * single entry.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/core/World.hpp"
#include "support/TestWorld.hpp"

namespace {

using testing_support::fixture;
using testing_support::TestWorld;

// A bare run of JSON members without braces, so that it can be spliced into either component type.
constexpr const char* VALUES = R"("Prf_BnsPtObjec_5": "bonus_5", "Prf_BnsPtObjec_10": "bonus_10",
                                  "Prf_BnsPtObjec_20": "bonus_20", "Prf_BnsPtObjec_30": "bonus_30")";

// A test for the prefix only. It is case sensitive, which keeps the BnsPtPosi markers from
// counting as items.
bool isBonus(const platform::SceneObject& o) { return o.tag().rfind("Bnspt_", 0) == 0; }

using Place = std::pair<float, float>;
// Exact comparison of these floats is sound because the scenes use small whole coordinates.
Place placeOf(const platform::SceneObject& o) { return {o.position().x, o.position().y}; }

// A manager, `tagged` markers tagged "BnsPtPosi" and the given stored list.
std::string stage(int tagged, const std::string& stored = "[]", const std::string& extra = "") {
    // The stored argument is a complete JSON array, while extra is pasted after the last object
    // and must bring its own leading comma. Marker i stands at (3i, 1), so m2 is at (6, 1).
    std::string objects =
        R"({"id": "mgr", "components": [{"type": "BnsPtsMagr", "BnsPtPosiList": )" + stored + ", " + VALUES + "}]}";
    for (int i = 0; i < tagged; ++i)
        objects += R"(, {"id": "m)" + std::to_string(i) + R"(", "tag": "BnsPtPosi", "position": [)" +
                   std::to_string(i * 3) + ", 1, 0]}";
    return R"({"objects": [)" + objects + extra + "]}";
}

// When itemCount is larger than the size of items, two items share a place.
struct Outcome {
    std::set<Place> items;
    int itemCount = 0;
    std::set<Place> markersLeft;
};

// One frame is enough for the placement to finish. Tests that call this repeatedly on one world
// need loadJson to replace the previous scene, or the counts would add up.
Outcome place(TestWorld& tw, const std::string& scene) {
    tw.loadJson(scene);
    tw.run(1);
    Outcome out;
    for (auto* o : tw->objects()) {
        if (isBonus(*o)) {
            out.items.insert(placeOf(*o));
            ++out.itemCount;
        }
        // The stored marker carries no tag, so it has to be recognised by its file id.
        if (o->tag() == "BnsPtPosi" || o->fileId() == "stored") out.markersLeft.insert(placeOf(*o));
    }
    return out;
}

TEST(BonusPlacement, HalfTheMarkersEachUsedOnce) {
    struct Case {
        int markers;
        int placed;
    };
    // The half is rounded down: seven markers give three items, and a single marker gives none.
    for (Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 1}, Case{7, 3}, Case{40, 20}}) {
        SCOPED_TRACE(c.markers);
        std::set<Place> all;
        for (int i = 0; i < c.markers; ++i) all.insert({static_cast<float>(i * 3), 1.f});
        TestWorld tw({fixture("enemies")});
        Outcome out = place(tw, stage(c.markers));
        EXPECT_EQ(out.itemCount, c.placed);
        EXPECT_EQ(out.items.size(), static_cast<std::size_t>(c.placed)) << "two items on one marker";
        EXPECT_EQ(out.markersLeft.size(), static_cast<std::size_t>(c.markers - c.placed));
        // Exactly the markers used are gone.
        for (const Place& p : out.items) {
            EXPECT_TRUE(all.count(p));
            EXPECT_FALSE(out.markersLeft.count(p));
        }
    }
}

TEST(BonusPlacement, StoredPlacesCountAndAreUsedLikeFoundOnes) {
    TestWorld tw({fixture("enemies")});
    std::string stored = R"({"id": "stored", "position": [100, 5, 0]})";
    int storedUsed = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        // A new seed for each round varies the draw yet keeps any failure repeatable.
        tw.random.seed(seed);
        Outcome out = place(tw, stage(3, R"(["#stored"])", ", " + stored));
        // Three tagged markers and one stored make four places, hence two items.
        ASSERT_EQ(out.itemCount, 2);
        ASSERT_EQ(out.items.size(), 2u);
        storedUsed += out.items.count({100.f, 5.f}) ? 1 : 0;
    }
    EXPECT_GT(storedUsed, 0);
}

TEST(BonusPlacement, AMarkerListedTwiceIsStillUsedOnce) {
    TestWorld tw({fixture("enemies")});
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        tw.random.seed(seed);
        // The stored entries repeat a tagged marker: five entries, three places.
        Outcome out = place(tw, stage(3, R"(["#m0", "#m0"])"));
        ASSERT_EQ(out.items.size(), static_cast<std::size_t>(out.itemCount)) << "seed " << seed;
        // Half of the five entries is two and half of the three distinct places is one. Either
        // count passes, as long as no place is used twice.
        ASSERT_GE(out.itemCount, 1);
        ASSERT_LE(out.itemCount, 2);
    }
}

TEST(BonusPlacement, EveryValueEquallyLikely) {
    struct Case {
        const char* name;
        std::string scene;
    };
    std::string selectors;
    for (int i = 0; i < 800; ++i)
        selectors += std::string(i ? ", " : "") + R"({"id": "s)" + std::to_string(i) +
                     R"(", "components": [{"type": "BnsPtSelec", )" + VALUES + "}]}";
    // Both scenes yield 800 items, one for each of 800 selectors or one for every second of 1600
    // markers.
    const Case cases[] = {{"BnsPtSelec", R"({"objects": [)" + selectors + "]}"}, {"BnsPtsMagr", stage(1600)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld tw({fixture("enemies")});
        tw.loadJson(c.scene);
        tw.run(1);
        std::map<std::string, int> byTag;
        for (auto* o : tw->objects())
            if (isBonus(*o)) ++byTag[o->tag()];
        // The loop below sees only tags that occurred, so a value that was never drawn has to be
        // caught here.
        ASSERT_EQ(byTag.size(), 4u);
        for (const auto& [tag, n] : byTag) {
            // The expected count is 200 with a standard deviation of about 12, which puts the
            // limits roughly four deviations out.
            EXPECT_GT(n, 150) << tag;
            EXPECT_LT(n, 250) << tag;
        }
    }
}

TEST(BonusPlacement, SelectorSpawnsWhereItStandsAndStays) {
    TestWorld tw({fixture("enemies")});
    tw.loadJson(
        std::string(R"({"objects": [{"id": "s", "position": [4, -2, 0], "components": [{"type": "BnsPtSelec", )") +
        VALUES + "}]}]}");
    // The frames after the first would reveal a selector that spawns again.
    tw.run(3);
    int items = 0;
    for (auto* o : tw->objects())
        if (isBonus(*o)) {
            ++items;
            EXPECT_EQ(o->position(), (platform::Vec3{4.f, -2.f, 0.f}));
        }
    EXPECT_EQ(items, 1);
    EXPECT_TRUE(tw->findByFileId("s"));
}

}  // namespace
