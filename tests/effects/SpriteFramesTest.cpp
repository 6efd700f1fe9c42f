/*
 * Runs three timed components, MyExplode, SeaAnim and MyDelete, frame by frame and checks on which
 * frame each one acts. Every test loads a small JSON scene into a TestWorld, advances it a chosen
 * number of frames and then looks the object up again by its file id. Frame length decides the
 * expected numbers: the MyExplode and SeaAnim tests pass their own, while the MyDelete tests rely
 * on the default of run, which their figures treat as 10 ms.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/MyExplode.hpp"
#include "platform/render/SpriteView.hpp"
#include "support/TestWorld.hpp"

using testing_support::TestWorld;

namespace {

// A missing object yields a text that matches no sprite in these scenes, so its loss shows as a
// failed comparison.
std::string spriteOf(TestWorld& tw, const char* id) {
    platform::SceneObject* o = tw->findByFileId(id);
    return o ? o->get<platform::SpriteView>()->sprite.name : "<gone>";
}

}  // namespace

// 1/64 s frames and a 1/8 s interval keep every step on a frame boundary.
constexpr double FRAME_64 = 1.0 / 64.0;

constexpr const char* EXPLOSION = R"({"objects": [{"id": "boom", "components": [
    {"type": "SpriteView", "sprite": "spawn"},
    {"type": "MyExplode", "spr_0": "f0", "spr_1": "f1", "spr_2": "f2", "spr_3": "f3", "sprChgeTme": 0.125}]}]})";

// Sampled halfway through each step; the component starts on frame 1.
TEST(MyExplode, ShowsTheSpawnSpriteFirstThenCyclesTheFourFrames) {
    TestWorld tw({testing_support::fixture("effects")});
    tw.loadJson(EXPLOSION);
    // Sprites change on frames 9, 17, 25 and so on, because 0.125 s is eight frames of 1/64 s
    // counted from frame 1. Samples fall on frames 5, 13, 21, in the middle of each step.
    tw.run(5, FRAME_64);
    const std::vector<std::string> expected = {"spawn", "f0", "f1", "f2", "f3", "f0", "f1", "f2", "f3", "f0"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(spriteOf(tw, "boom"), expected[i]) << "step " << i;
        tw.run(8, FRAME_64);
    }
}

TEST(MyExplode, EachStepReadsTheIntervalWhenItSchedulesTheNext) {
    TestWorld tw({testing_support::fixture("effects")});
    tw.loadJson(EXPLOSION);
    tw.run(12, FRAME_64);
    ASSERT_EQ(spriteOf(tw, "boom"), "f0");
    tw->findByFileId("boom")->get<effects::MyExplode>()->sprChgeTme = 0.5f;
    tw.run(8, FRAME_64);  // f1 was already due at frame 17; it asks for f2 at frame 49
    EXPECT_EQ(spriteOf(tw, "boom"), "f1");
    // This reaches frame 45. Under the old interval f2 would have shown from frame 25.
    tw.run(25, FRAME_64);
    EXPECT_EQ(spriteOf(tw, "boom"), "f1");
    tw.run(7, FRAME_64);
    EXPECT_EQ(spriteOf(tw, "boom"), "f2");
}

struct SeaCase {
    const char* name;
    double frameSeconds;
    float interval;
    const char* startSprite;
    // Entry i is the sprite after frame i + 1, so the length of the list also sets how many frames
    // a case runs.
    std::vector<std::string> afterEachFrame;
};

class SeaAnimSwap : public ::testing::TestWithParam<SeaCase> {};

TEST_P(SeaAnimSwap, SwapsOnlyStrictlyPastTheIntervalAndDropsTheExcess) {
    const SeaCase& c = GetParam();
    TestWorld tw({testing_support::fixture("effects")});
    tw.loadJson(std::string(R"({"objects": [{"id": "sea", "components": [
        {"type": "SpriteView", "sprite": ")") +
                c.startSprite + R"("},
        {"type": "SeaAnim", "SeaSpr_0": "sea0", "SeaSpr_1": "sea1", "chgeIntr": )" +
                std::to_string(c.interval) + "}]}]}");
    for (std::size_t i = 0; i < c.afterEachFrame.size(); ++i) {
        tw.run(1, c.frameSeconds);
        EXPECT_EQ(spriteOf(tw, "sea"), c.afterEachFrame[i]) << "frame " << i + 1;
    }
}

// The name of a case becomes part of its test name, so googletest needs it to be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeaAnimSwap,
    ::testing::Values(
        // 0.6 s reached on frames 2 and 4; the 0.1 s excess is not carried.
        SeaCase{"ExcessDropped", 0.3, 0.5f, "sea0", {"sea0", "sea1", "sea1", "sea0", "sea0", "sea1"}},
        // Exactly 0.5 s after frame 2: no swap until frame 3.
        SeaCase{"EqualityDoesNotSwap", 0.25, 0.5f, "sea0", {"sea0", "sea0", "sea1", "sea1", "sea1", "sea0"}},
        // A sprite that is neither picture gives way to the first one.
        SeaCase{"ForeignStartSprite", 0.3, 0.5f, "spawn", {"spawn", "sea0", "sea0", "sea1"}}),
    [](const auto& info) { return info.param.name; });

TEST(SeaAnim, StandsStillWhileTimeIsStopped) {
    TestWorld tw({testing_support::fixture("effects")});
    tw.loadJson(R"({"objects": [{"id": "sea", "components": [
        {"type": "SpriteView", "sprite": "sea0"},
        {"type": "SeaAnim", "SeaSpr_0": "sea0", "SeaSpr_1": "sea1", "chgeIntr": 0.5}]}]})");
    // In running time ten frames of 0.3 s would make five swaps and end on sea1, so finding sea0
    // shows that no stopped frame was counted.
    tw->time().setTimeScale(0.f);
    tw.run(10, 0.3);
    EXPECT_EQ(spriteOf(tw, "sea"), "sea0");
    tw->time().setTimeScale(1.f);
    // Two frames give 0.6 s, just enough to pass 0.5 s once.
    tw.run(2, 0.3);
    EXPECT_EQ(spriteOf(tw, "sea"), "sea1");
}

// The object must exist after lastFrameAlive frames and be gone after firstFrameGone. For 0.3 s
// that lets the removal fall on frame 31, 32 or 33.
struct DeleteCase {
    float destroyTime;
    int lastFrameAlive;
    int firstFrameGone;
};

class MyDeleteTiming : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(MyDeleteTiming, RemovesItsObjectAfterTheTimeFromStart) {
    const DeleteCase& c = GetParam();
    TestWorld tw;
    tw.loadJson(R"({"objects": [{"id": "fx", "components": [{"type": "MyDelete", "destroyTime": )" +
                std::to_string(c.destroyTime) + "}]}]}");
    // With destroyTime 0 this runs no frames, so the check sees the object as loaded.
    tw.run(c.lastFrameAlive);
    EXPECT_NE(tw->findByFileId("fx"), nullptr);
    tw.run(c.firstFrameGone - c.lastFrameAlive);
    EXPECT_EQ(tw->findByFileId("fx"), nullptr);
}

// destroyTime 0 goes at the end of the start frame; 0.3 s counts from frame 1.
INSTANTIATE_TEST_SUITE_P(Cases, MyDeleteTiming, ::testing::Values(DeleteCase{0.f, 0, 1}, DeleteCase{0.3f, 30, 33}),
                         [](const auto& info) {
                             // Parameter names must be unique, so another case with a nonzero time
                             // needs a name of its own here.
                             return info.param.destroyTime == 0.f ? "AtOnce" : "AfterThreeTenths";
                         });

TEST(MyDelete, WaitsWhileTimeIsStopped) {
    TestWorld tw;
    tw.loadJson(R"({"objects": [{"id": "fx", "components": [{"type": "MyDelete", "destroyTime": 0.1}]}]})");
    // One frame lets the component start, so its delay is already counting when time stops.
    tw.run(1);
    tw->time().setTimeScale(0.f);
    tw.run(100);
    EXPECT_NE(tw->findByFileId("fx"), nullptr);
    tw->time().setTimeScale(1.f);
    tw.run(12);
    EXPECT_EQ(tw->findByFileId("fx"), nullptr);
}
