#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "enemies/EnmyCtrler.hpp"
#include "platform/physics/Body.hpp"
#include "platform/render/SpriteView.hpp"
#include "support/TestWorld.hpp"

namespace {

using testing_support::fixture;
using testing_support::TestWorld;

using Heading = std::pair<float, float>;

// The wanderer prefab moves at spd 1, so its velocity is its heading.
struct Wanderers : ::testing::Test {
    TestWorld tw{{fixture("enemies")}};
    platform::SceneObject* w = nullptr;

    void load(const std::string& extra = "") {
        tw.loadJson(R"({"objects": [{"id": "w", "prefab": "wanderer", "position": [0, 0, 0]})" + extra + "]}");
        w = tw->findByFileId("w");
    }
    Heading heading() {
        platform::Vec2 v = w->get<platform::Body>()->velocity();
        return {v.x, v.y};
    }
    std::string picture() { return w->get<platform::SpriteView>()->sprite.name; }
};

const std::set<Heading> ALL_HEADINGS{{-2, 0}, {2, 0}, {0, 2}, {0, -2}, {-2, -1}, {2, 1}, {-2, 1}, {2, -1}};

TEST_F(Wanderers, EveryHeadingReachableAndNoOther) {
    load();
    std::set<Heading> seen;
    for (int f = 0; f < 8000; ++f) {
        tw.run(1, 0.05);
        seen.insert(heading());
    }
    EXPECT_EQ(seen, ALL_HEADINGS);
}

// Quarter-second frames add up exactly, so "more than d seconds" is frame 4d + 1
// after the last change, where "at least" would be frame 4d. A change may
// repeat the heading and hide itself: a visible gap of k changes is
// 4 * (d1 + ... + dk) + k frames, with each d from 2 to 7.
TEST_F(Wanderers, HeadingChangesStrictlyAfterTheDrawnTwoToSevenSeconds) {
    load();
    tw.run(1, 0.25);
    Heading last = heading();
    int lastChange = 0;
    std::map<int, int> singleGaps;
    for (int f = 1; f <= 40000; ++f) {
        tw.run(1, 0.25);
        if (heading() == last) continue;
        last = heading();
        if (lastChange) {
            int gap = f - lastChange;
            bool explained = false;
            for (int k = 1; k <= gap / 9 && !explained; ++k)
                explained = gap % 4 == k % 4 && gap >= 9 * k && gap <= 29 * k;
            EXPECT_TRUE(explained) << "gap of " << gap << " frames";
            if (gap <= 29 && gap % 4 == 1) ++singleGaps[(gap - 1) / 4];
        }
        lastChange = f;
    }
    for (int d = 2; d <= 7; ++d) EXPECT_GT(singleGaps[d], 0) << d << " s never seen";
    EXPECT_EQ(singleGaps.size(), 6u);
}

TEST_F(Wanderers, FencesTurnItAsTheirTableSays) {
    struct Case {
        const char* tag;
        std::set<Heading> headings;
    };
    const Case cases[] = {
        {"EnemyZone_Left", {{2, 1}, {2, 0}, {2, -1}}},
        {"EnemyZone_Right", {{-2, 1}, {-2, 0}, {-2, -1}}},
        {"EnemyZone_Top", {{2, -1}, {-2, -1}, {-2, 0}, {2, 0}}},
        {"EnemyZone_Bottom", {{2, 1}, {-2, 1}, {-2, 0}, {2, 0}}},
    };
    load(R"(, {"id": "fence"}, {"id": "enemy", "tag": "Enemy1"}, {"id": "wall", "tag": "Block"})");
    platform::SceneObject& fence = *tw->findByFileId("fence");
    tw.run(1, 0.001);
    auto& comp = *w->get<enemies::EnmyCtrler>();
    // Millisecond frames: 250 contacts stay well inside the first timed change.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        fence.setTag(c.tag);
        std::set<Heading> seen;
        for (int i = 0; i < 50; ++i) {
            comp.collisionEnter(fence);
            tw.run(1, 0.001);
            seen.insert(heading());
        }
        EXPECT_EQ(seen, c.headings);
    }
    for (const char* other : {"enemy", "wall"}) {
        SCOPED_TRACE(other);
        Heading before = heading();
        comp.collisionEnter(*tw->findByFileId(other));
        tw.run(1, 0.001);
        EXPECT_EQ(heading(), before);
    }
}

// The picture follows the sign of the velocity the frame reads; a vertical
// heading keeps whichever picture it had.
TEST_F(Wanderers, PictureFacesTheWayItMovesAndKeepsItWhenVertical) {
    load();
    tw.run(1, 0.05);
    float lastX = heading().first;
    std::set<std::string> keptThroughVertical;
    for (int f = 0; f < 8000; ++f) {
        std::string before = picture();
        tw.run(1, 0.05);
        if (lastX < 0) {
            EXPECT_EQ(picture(), "enemy_l");
        }
        if (lastX > 0) {
            EXPECT_EQ(picture(), "enemy_r");
        }
        if (lastX == 0) {
            EXPECT_EQ(picture(), before);
            keptThroughVertical.insert(before);
        }
        lastX = heading().first;
    }
    EXPECT_EQ(keptThroughVertical.size(), 2u) << "both pictures kept through a vertical heading";
}

// Four solid fences around the area: real contacts keep the wanderer inside.
TEST_F(Wanderers, RealFencesKeepItInTheArea) {
    load(R"(,
        {"tag": "EnemyZone_Left", "position": [-3, 0, 0], "components": [{"type": "BoxCollider", "size": [0.5, 6.5]}]},
        {"tag": "EnemyZone_Right", "position": [3, 0, 0], "components": [{"type": "BoxCollider", "size": [0.5, 6.5]}]},
        {"tag": "EnemyZone_Top", "position": [0, 3, 0], "components": [{"type": "BoxCollider", "size": [6.5, 0.5]}]},
        {"tag": "EnemyZone_Bottom", "position": [0, -3, 0], "components": [{"type": "BoxCollider", "size": [6.5, 0.5]}]})");
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int f = 0; f < 12000; ++f) {
        tw.run(1);
        platform::Vec3 p = w->position();
        ASSERT_LT(std::abs(p.x), 2.8f) << "frame " << f;
        ASSERT_LT(std::abs(p.y), 2.8f) << "frame " << f;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // It roams the whole area rather than sticking to one fence.
    EXPECT_LT(minX, -2.f);
    EXPECT_GT(maxX, 2.f);
    EXPECT_LT(minY, -2.f);
    EXPECT_GT(maxY, 2.f);
}

}  // namespace
