#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.hpp"

using testing_support::TestWorld;

struct ParaCase {
    const char* name;
    float paraFx;
    int restLenth;
    float startX;
    // Camera x before each frame, and the layer's x after it.
    std::vector<float> cameraX;
    std::vector<float> layerX;
};

class ParaScrollWrap : public ::testing::TestWithParam<ParaCase> {};

// The layer's sprite is 20 units wide.
TEST_P(ParaScrollWrap, PlacesByTheFactorAndWrapsOnlyStrictlyPastTheWidth) {
    const ParaCase& c = GetParam();
    TestWorld tw({testing_support::fixture("effects")});
    tw.loadJson(R"({"objects": [
        {"id": "cam", "position": [0, 0, -27]},
        {"id": "layer", "position": [)" +
                std::to_string(c.startX) + R"(, 1.5, 4], "components": [
            {"type": "SpriteView", "sprite": "layer", "size": [10, 3]},
            {"type": "ParaScroll", "camer": "#cam", "paraFx": )" +
                std::to_string(c.paraFx) + R"(, "restLenth": )" + std::to_string(c.restLenth) + "}]}]}");
    tw->findByFileId("layer")->setLocalScale({2, 1, 1});
    auto* cam = tw->findByFileId("cam");
    auto* layer = tw->findByFileId("layer");
    for (std::size_t i = 0; i < c.cameraX.size(); ++i) {
        cam->setPosition({c.cameraX[i], 0, -27});
        tw.run(1);
        EXPECT_FLOAT_EQ(layer->position().x, c.layerX[i]) << "frame " << i + 1;
        EXPECT_EQ(layer->position().y, 1.5f);
        EXPECT_EQ(layer->position().z, 4.f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ParaScrollWrap,
                         ::testing::Values(
                             // 15 is not past 20; at 41 the wrap shows from the next frame on.
                             ParaCase{"HalfFactor", 0.5f, 2, 0.f, {30, 41, 41, 41}, {15, 20.5f, 60.5f, 60.5f}},
                             ParaCase{"ExactlyAtTheWidth", 0.5f, 2, 0.f, {40, 40, 40.5f}, {20, 20, 20.25f}},
                             // Back again, as far, once the camera has returned past the wrap.
                             ParaCase{"WrapsBack", 0.5f, 2, 0.f, {41, 0, 0}, {20.5f, 40, 0}},
                             // A camera a little behind the advanced start: no jump either way.
                             ParaCase{
                                 "NoWrapBackForALittle", 0.5f, 2, 0.f, {41, 40.5f, 40.5f}, {20.5f, 60.25f, 60.25f}},
                             // With factor 1 the camera never runs ahead: only a start below -20 wraps, once a frame.
                             ParaCase{"FullFactor", 1.f, 1, -50.f, {100, 100, 100, 100}, {50, 70, 90, 90}},
                             ParaCase{"ZeroFactor", 0.f, 3, 5.f, {25, 25.5f, 25.5f, 90}, {5, 5, 65, 65}}),
                         [](const auto& info) { return info.param.name; });

TEST(ParaScroll, TakesTheWidthOnceAtStart) {
    TestWorld tw({testing_support::fixture("effects")});
    tw.loadJson(R"({"objects": [
        {"id": "cam", "position": [0, 0, -27]},
        {"id": "layer", "components": [
            {"type": "SpriteView", "sprite": "layer", "size": [20, 3]},
            {"type": "ParaScroll", "camer": "#cam", "paraFx": 0, "restLenth": 1}]}]})");
    tw.run(1);
    tw->findByFileId("layer")->setLocalScale({5, 1, 1});
    tw->findByFileId("cam")->setPosition({20.5f, 0, 0});
    tw.run(2);
    EXPECT_FLOAT_EQ(tw->findByFileId("layer")->position().x, 20);
}
