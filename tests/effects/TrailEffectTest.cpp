/*
 * Checks when TrailEffect drops puffs, how a puff looks and how long it lives. The interval tests
 * let the component's own timer spawn and watch for new serial numbers, while the other tests set
 * a 100 s interval to silence that timer and call SpnTrl directly. Both ways need the puff prefab
 * from the effects fixture and find puffs by their tag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/TrailEffect.hpp"
#include "platform/render/SpriteView.hpp"
#include "support/TestWorld.hpp"

using testing_support::TestWorld;

namespace {

// Passing the same value twice removes the randomness from the spawn interval. The object stands
// away from the origin, at (2, 3, 0), so a puff left at a default position would be noticed.
std::string trailScene(float minSpn, float maxSpn) {
    return R"({"objects": [{"id": "craft", "position": [2, 3, 0], "components": [
        {"type": "TrailEffect", "Prf_TrailObject": "puff", "color0": "#ff0000", "color1": "#00ff00",
         "color2": [0, 0, 1, 0.5], "minSpnTme": )" +
           std::to_string(minSpn) + R"(, "maxSpnTme": )" + std::to_string(maxSpn) + "}]}]}";
}

// Newest puff by creation order, so a puff spawned this frame is told apart from older ones.
uint64_t newestPuff(TestWorld& tw) {
    // Zero means that no puff exists, which works as long as serials start above it.
    uint64_t newest = 0;
    for (auto* p : tw->findAllWithTag("Puff")) newest = std::max(newest, p->serial());
    return newest;
}

}  // namespace

struct IntervalCase {
    const char* name;
    double frameSeconds;
    float interval;
    int frames;
    // Frames are counted from 1, matching the loop in the test.
    std::vector<int> puffFrames;
};

class TrailInterval : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(TrailInterval, PuffsOnlyStrictlyPastTheIntervalAndDropsTheExcess) {
    const IntervalCase& c = GetParam();
    TestWorld tw({testing_support::fixture("effects")});
    tw.loadJson(trailScene(c.interval, c.interval));
    std::vector<int> seen;
    uint64_t last = 0;
    for (int f = 1; f <= c.frames; ++f) {
        tw.run(1, c.frameSeconds);
        // Comparing with the highest serial so far, not with a puff count, keeps the result right
        // when an old puff vanishes on the frame a new one appears.
        if (uint64_t n = newestPuff(tw); n > last) {
            seen.push_back(f);
            last = n;
        }
    }
    EXPECT_EQ(seen, c.puffFrames);
}

// At 60 frames per second a carried excess of 0.01 s would bring the second puff on frame 5, since
// 0.01 + 0.033 passes 0.04. Frame 6 shows that the timer restarts from zero.
INSTANTIATE_TEST_SUITE_P(Cases, TrailInterval,
                         ::testing::Values(
                             // 0.05 s after three frames passes 0.04; 0.033 s after two does not.
                             IntervalCase{"SixtyFps", 1.0 / 60.0, 0.04f, 12, {3, 6, 9, 12}},
                             // Exactly 0.5 s after two frames: no puff until the third.
                             IntervalCase{"EqualityWaits", 0.25, 0.5f, 6, {3, 6}}),
                         [](const auto& info) { return info.param.name; });

TEST(TrailEffect, PuffAppearsAtTheObjectTintedWithAlphaAndLivesUnderAQuarterSecond) {
    TestWorld tw({testing_support::fixture("effects")});
    tw.loadJson(trailScene(100.f, 100.f));
    tw.run(1);
    auto* trail = tw->findByFileId("craft")->get<effects::TrailEffect>();
    trail->SpnTrl();
    auto puffs = tw->findAllWithTag("Puff");
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_EQ(puffs[0]->position(), (platform::Vec3{2, 3, 0}));
    EXPECT_EQ(puffs[0]->eulerAngles(), (platform::Vec3{0, 0, 0}));
    const platform::Color tints[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 0.5f}};
    platform::Color c = puffs[0]->get<platform::SpriteView>()->color;
    EXPECT_TRUE(c == tints[0] || c == tints[1] || c == tints[2]);

    // The raw pointer must not be used once the puff is destroyed, whereas the ref can still be
    // tested then.
    platform::ObjectRef puff = puffs[0]->ref();
    // Halfway through the shortest life the puff is fading, not yet gone.
    tw.run(5);
    // The comparison is with the puff's own starting alpha, because one tint begins at 0.5 and the
    // others at 1.
    EXPECT_LT(puffs[0]->get<platform::SpriteView>()->color.a, c.a);
    EXPECT_GT(puffs[0]->get<platform::SpriteView>()->color.a, 0.f);
    tw.run(5);  // the shortest life is 0.101 s
    EXPECT_TRUE(puff);
    tw.run(16);  // the longest is 0.251 s
    EXPECT_FALSE(puff);
}

TEST(TrailEffect, EachTintIsAboutAThirdOfThePuffs) {
    TestWorld tw({testing_support::fixture("effects")}, 7);
    tw.loadJson(trailScene(100.f, 100.f));
    tw.run(1);
    auto* trail = tw->findByFileId("craft")->get<effects::TrailEffect>();
    const platform::Color tints[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 0.5f}};
    int counts[3] = {0, 0, 0};
    constexpr int PUFFS = 3000;
    for (int i = 0; i < PUFFS; ++i) {
        trail->SpnTrl();
        // Relies on the newest puff being last in the list. The colour is read before another
        // frame runs, since fading would break the exact match below.
        platform::Color c = tw->findAllWithTag("Puff").back()->get<platform::SpriteView>()->color;
        for (int k = 0; k < 3; ++k) counts[k] += c == tints[k];
        // Thirty frames are 0.3 s, longer than the longest life of 0.251 s, so each search goes
        // through at most 100 puffs.
        if (i % 100 == 99) tw.run(30);  // let the older puffs run out
    }
    // The tints differ from one another, so a full sum means that every puff matched exactly one
    // of them.
    EXPECT_EQ(counts[0] + counts[1] + counts[2], PUFFS);
    for (int k = 0; k < 3; ++k) {
        // An even draw gives 1000 of each tint with a standard deviation of about 26, so the
        // limits lie nearly four deviations away.
        EXPECT_GT(counts[k], 900) << "tint " << k;
        EXPECT_LT(counts[k], 1100) << "tint " << k;
    }
}
