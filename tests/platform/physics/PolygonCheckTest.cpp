// Polygon outlines are checked before Box2D sees them; a scene file with a bad
// one is an error naming the setting.
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "platform/physics/PolygonCheck.hpp"
#include "support/TestWorld.hpp"

using namespace platform;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

struct Outline {
    const char* name;
    // Corners in outline order, joined back to the first at the end; either winding may pass, as
    // the clockwise square shows.
    std::vector<Vec2> points;
    const char* problem;  // a word of the message, or nullptr when fine
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case by its name.
void PrintTo(const Outline& o, std::ostream* os) { *os << o.name; }

class PolygonCheckTest : public ::testing::TestWithParam<Outline> {};

TEST_P(PolygonCheckTest, NamesWhatIsWrong) {
    const Outline& c = GetParam();
    auto problem = polygonProblem(c.points);
    if (!c.problem) {
        // The streamed text is evaluated only when the check fails, so the empty optional of a
        // good outline is not dereferenced.
        EXPECT_EQ(problem, std::nullopt) << *problem;
        return;
    }
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
}

// Some cases break several rules, so they also fix which one is named: NinePoints repeats a single
// point nine times, yet its count is reported. The sliver's area is 100 × 0.0001 / 2 = 0.005,
// which must still count as none. Bowtie's two halves wind opposite ways, so its signed area sums
// to 0. Pentagram turns the same way at every corner, so turn directions alone would pass it as
// convex.
INSTANTIATE_TEST_SUITE_P(
    Outlines, PolygonCheckTest,
    ::testing::Values(
        Outline{"Triangle", {{0, 0}, {1, 0}, {0, 1}}, nullptr},
        Outline{"ClockwiseSquare", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, nullptr},
        Outline{"Octagon",
                {{1, 0}, {0.7f, 0.7f}, {0, 1}, {-0.7f, 0.7f}, {-1, 0}, {-0.7f, -0.7f}, {0, -1}, {0.7f, -0.7f}},
                nullptr},
        Outline{"CollinearMiddlePoint", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}, nullptr},
        Outline{"TwoPoints", {{0, 0}, {1, 0}}, "3 to 8"},
        Outline{"NinePoints", std::vector<Vec2>(9, Vec2{0, 0}), "got 9"},
        Outline{"NotFinite", {{0, 0}, {1, 0}, {NaN, 1}}, "point 2 is not finite"},
        Outline{"Infinite", {{0, 0}, {INFINITY, 0}, {0, 1}}, "not finite"},
        Outline{"Repeated", {{0, 0}, {1, 0}, {1, 0}, {0, 1}}, "coincide"},
        Outline{"Flat", {{0, 0}, {1, 0}, {2, 0}}, "no area"},
        Outline{"ThinSliver", {{0, 0}, {100, 0}, {50, 0.0001f}}, "no area"},
        Outline{"Concave", {{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}}, "not convex"},
        Outline{"Bowtie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, "no area"},
        Outline{"Pentagram",
                {{0, 1}, {0.59f, -0.81f}, {-0.95f, 0.31f}, {0.95f, 0.31f}, {-0.59f, -0.81f}},
                "crosses itself"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PolygonCollider, BadOutlineInASceneIsAnErrorAtItsSetting) {
    testing_support::TestWorld tw;
    auto errors = tw.tryLoadJson(R"({"objects": [
        {"id": "ok", "components": [{"type": "PolygonCollider", "points": [[0, 0], [1, 0], [0, 1]]}]},
        {"id": "bad", "components": [{"type": "Body"}, {"type": "PolygonCollider", "points": [[0, 0], [2, 0], [1, 0.5], [2, 2], [0, 2]]}]}
    ]})");
    // Stops here on any other count, since the lines below index the first error.
    ASSERT_EQ(errors.size(), 1u) << describe(errors);
    // Indices count from 0: the second object's second component, after its Body. Likewise point 2
    // is the third corner, (1, 0.5).
    EXPECT_EQ(errors[0].path, "/objects/1/components/1/points");
    EXPECT_NE(errors[0].message.find("not convex at point 2"), std::string::npos) << errors[0].message;
    EXPECT_TRUE(tw->objects().empty()) << "nothing of a broken scene is built";
}

}  // namespace
