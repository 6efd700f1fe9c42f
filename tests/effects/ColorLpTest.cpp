/*
 * Checks how ColorLp blends between col0 and col1 and which components receive the result. Each
 * test builds a one-object world from JSON, steps it frame by frame, then reads the colour back
 * from the painted component. The blend tests sample it over the game clock; the parameterised one
 * holds the blend constant and varies the two flags.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/SpriteView.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/widgets/Image.hpp"
#include "support/TestWorld.hpp"

using platform::Color;
using testing_support::TestWorld;

namespace {

void expectColor(Color got, Color want, const std::string& where) {
    EXPECT_NEAR(got.r, want.r, 1e-5f) << where;
    EXPECT_NEAR(got.g, want.g, 1e-5f) << where;
    EXPECT_NEAR(got.b, want.b, 1e-5f) << where;
    EXPECT_NEAR(got.a, want.a, 1e-5f) << where;
}

}  // namespace

// Quarter-second frames land the game clock exactly on each sample time.
TEST(ColorLp, PingPongsOnTheGameClock) {
    TestWorld tw;
    tw.loadJson(R"({"objects": [{"id": "w", "components": [{"type": "Image"},
        {"type": "ColorLp", "col0": [0, 0.2, 1, 1], "col1": [1, 0.6, 0, 0], "isNotUI": false, "isTxtMesh": false}]}]})");
    struct Sample {
        double clock;
        float t;
    };
    // The blend factor climbs from 0 to 1 in the first second and falls back in the next, so 1.5
    // gives 0.5 and 2.75, being 0.75 into the second cycle, gives 0.75.
    const Sample samples[] = {{0.0, 0.f}, {0.25, 0.25f}, {1.0, 1.f}, {1.5, 0.5f}, {2.0, 0.f}, {2.75, 0.75f}};
    // A zero-length frame lets the component paint while the clock still reads 0, which the first
    // sample needs.
    tw.run(1, 0.0);
    for (const Sample& s : samples) {
        while (tw->time().clock() < s.clock) tw.run(1, 0.25);
        ASSERT_DOUBLE_EQ(tw->time().clock(), s.clock);
        // At t = 0.5 this gives (0.5, 0.4, 0.5, 0.5); alpha is blended like the other channels.
        Color want{s.t, 0.2f + 0.4f * s.t, 1.f - s.t, 1.f - s.t};
        expectColor(tw->findByFileId("w")->get<platform::Image>()->color, want, "clock " + std::to_string(s.clock));
    }
}

TEST(ColorLp, HoldsItsColourWhileTimeIsStopped) {
    TestWorld tw;
    tw.loadJson(R"({"objects": [{"id": "w", "components": [{"type": "Image"},
        {"type": "ColorLp", "col0": [0, 0, 0, 1], "col1": [1, 1, 1, 1], "isNotUI": false, "isTxtMesh": false}]}]})");
    tw.run(1, 0.25);
    tw->time().setTimeScale(0.f);
    // Had the clock kept going, these ten frames would bring it to 2.75 and the grey to 0.75, well
    // away from the expected 0.25.
    tw.run(10, 0.25);
    expectColor(tw->findByFileId("w")->get<platform::Image>()->color, {0.25f, 0.25f, 0.25f, 1.f}, "paused");
}

struct TargetCase {
    bool isNotUI, isTxtMesh;
    bool image, mesh, sprite;  // which of the three take the colour
};

class ColorLpTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(ColorLpTarget, PaintsWhatTheFlagsName) {
    const TargetCase& c = GetParam();
    TestWorld tw;
    // Both ends are the same red, so the result doesn't depend on the clock and can be compared
    // exactly.
    tw.loadJson(std::string(R"({"objects": [{"id": "w", "components": [
        {"type": "Image"}, {"type": "TextMesh"}, {"type": "SpriteView"},
        {"type": "ColorLp", "col0": "#ff0000", "col1": "#ff0000", "isNotUI": )") +
                (c.isNotUI ? "true" : "false") + R"(, "isTxtMesh": )" + (c.isTxtMesh ? "true" : "false") + "}]}]}");
    tw.run(3);
    platform::SceneObject* w = tw->findByFileId("w");
    const Color red{1, 0, 0, 1}, untouched{};
    EXPECT_EQ(w->get<platform::Image>()->color, c.image ? red : untouched);
    EXPECT_EQ(w->get<platform::TextMesh>()->color, c.mesh ? red : untouched);
    EXPECT_EQ(w->get<platform::SpriteView>()->color, c.sprite ? red : untouched);
}

// isTxtMesh adds the mesh to the image when isNotUI is false, but replaces the sprite when it is
// true.
INSTANTIATE_TEST_SUITE_P(
    Flags, ColorLpTarget,
    ::testing::Values(TargetCase{false, false, true, false, false}, TargetCase{false, true, true, true, false},
                      TargetCase{true, false, false, false, true}, TargetCase{true, true, false, true, false}),
    [](const auto& info) {
        return std::string(info.param.isNotUI ? "NotUI" : "UI") + (info.param.isTxtMesh ? "WithTextMesh" : "Plain");
    });
