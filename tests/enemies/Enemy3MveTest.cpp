#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/World.hpp"
#include "support/TestWorld.hpp"

namespace {

using testing_support::TestWorld;

using Point = std::pair<float, float>;

// Four waypoints on the corners of a 4 × 4 square.
std::string hopper(bool fast) {
    return std::string(R"({"objects": [
        {"id": "h", "position": [0, 0, 0], "components": [{"type": "Enemy3Mve",
            "Posi0": "#p0", "Posi1": "#p1", "Posi2": "#p2", "Posi3": "#p3", "isFstMve": )") +
           (fast ? "true" : "false") + R"(}]},
        {"id": "p0", "position": [0, 0, 0]}, {"id": "p1", "position": [4, 0, 0]},
        {"id": "p2", "position": [4, 4, 0]}, {"id": "p3", "position": [0, 4, 0]}
    ]})";
}

struct Hoppers : ::testing::Test {
    TestWorld tw;
    platform::SceneObject* h = nullptr;
    void load(bool fast) {
        tw.loadJson(hopper(fast));
        h = tw->findByFileId("h");
    }
    Point at() { return {h->position().x, h->position().y}; }
    std::vector<platform::SceneObject*> waypoints() {
        std::vector<platform::SceneObject*> out;
        for (const char* id : {"p0", "p1", "p2", "p3"}) out.push_back(tw->findByFileId(id));
        return out;
    }
    int waypointAt(Point p, float offsetX = 0.f) {
        for (int i = 0; i < 4; ++i) {
            platform::Vec3 w = waypoints()[static_cast<std::size_t>(i)]->position();
            if (std::abs(w.x + offsetX - p.first) < 1e-4f && std::abs(w.y - p.second) < 1e-4f) return i;
        }
        return -1;
    }
};

// Each hop glides in a straight line from one waypoint to another; arrivals
// come a whole number of hops apart (the tween's time plus the millisecond,
// rounded up to the next 10 ms frame); every waypoint is a target.
TEST_F(Hoppers, GlideBetweenRandomWaypointsOnTheHopClock) {
    struct Case {
        bool fast;
        int hopFrames;
    };
    for (Case c : {Case{false, 201}, Case{true, 101}}) {
        SCOPED_TRACE(c.fast ? "fast" : "slow");
        load(c.fast);
        std::set<int> reached;
        int lastArrival = -1;
        bool wasOn = true;
        int stays = 0;
        for (int f = 1; f <= 20000; ++f) {
            Point before = at();
            tw.run(1);
            Point now = at();
            // Straight lines between corners: x, y or the two diagonals fixed.
            bool onSegment =
                now.first == before.first || now.second == before.second ||
                std::abs(std::abs(now.first - before.first) - std::abs(now.second - before.second)) < 1e-4f;
            ASSERT_TRUE(onSegment) << "frame " << f;
            ASSERT_GE(now.first, -1e-4f);
            ASSERT_LE(now.first, 4.0001f);
            int on = waypointAt(now);
            if (on >= 0 && !wasOn) {
                reached.insert(on);
                if (lastArrival >= 0) {
                    int gap = f - lastArrival;
                    int hops = (gap + c.hopFrames / 2) / c.hopFrames;
                    EXPECT_GE(hops, 1);
                    EXPECT_NEAR(gap, hops * c.hopFrames, 2) << "frame " << f;
                    stays += hops - 1;
                }
                lastArrival = f;
            }
            wasOn = on >= 0;
        }
        EXPECT_EQ(reached.size(), 4u);
        EXPECT_GT(stays, 0) << "a hop to the waypoint it stands on keeps it there";
    }
}

// Moving the waypoints during a hop does not bend it; the next hop reads the
// new places.
TEST_F(Hoppers, TargetsAreReadAtTheStartOfEachHop) {
    load(false);
    tw.run(2);  // the first hop starts on the second frame
    tw.run(50);
    for (auto* w : waypoints()) w->setPosition(w->position() + platform::Vec3{100.f, 0.f, 0.f});
    tw.run(145);
    EXPECT_LE(at().first, 4.0001f);
    tw.run(5);
    EXPECT_GE(waypointAt(at(), -100.f), 0) << "the hop ends on a waypoint's old place";
    // Hop two glides to a moved waypoint.
    tw.run(201);
    EXPECT_GE(waypointAt(at()), 0);
}

}  // namespace
