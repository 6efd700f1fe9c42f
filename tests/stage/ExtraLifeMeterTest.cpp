/*
 * Exercises the extra-life meter, which turns the shared LfeRefillVal points into a slider
 * position and, at 300, into an extra life. A test adds points and raises ChkLifeRefillVal; on the
 * next frame the component lowers that flag, moves the slider and, when full, zeroes the points,
 * raises AddExLfe and spawns a text at the craft. The last test puts the meter into a whole stage,
 * where AddExLfe is consumed and becomes a life.
 */
#include <gtest/gtest.h>

#include "platform/widgets/Slider.hpp"
#include "stage/StageScene.hpp"

namespace {

using namespace stage_tests;
using testing_support::fixture;
using testing_support::TestWorld;
using M = state::LifeRefillMgrState;

// Patches the parsed JSON instead of pasting text together. The craft sits away from the origin so
// that the position check on the spawned text can tell the craft's place from a default one.
std::string meterScene(float sliderMax, bool withCraft = true) {
    nlohmann::json objects = nlohmann::json::parse(R"([
      { "id": "bar", "components": [ { "type": "Slider" } ] },
      { "id": "meter", "components": [ { "type": "LifeRefillMgr", "thisSlder": "#bar",
          "Prf_Txt_ExLfe": "txt_extra_life" } ] }
    ])");
    objects[0]["components"][0]["maxValue"] = sliderMax;
    if (withCraft) objects.push_back({{"id", "craft"}, {"tag", "Player"}, {"position", {4, 5, 0}}});
    return nlohmann::json{{"objects", objects}}.dump();
}

float sliderValue(TestWorld& tw) { return byId(tw, "bar").get<platform::Slider>()->value(); }

struct MeterCase {
    const char* name;
    int points, award;
    float sliderMax;
    int pointsAfter;
    float sliderAfter;
    bool extraLife;
};
void PrintTo(const MeterCase& c, std::ostream* os) { *os << c.name; }
class Meter : public ::testing::TestWithParam<MeterCase> {};

TEST_P(Meter, FillsAtThreeHundredOnTheSlider) {
    const MeterCase& c = GetParam();
    TestWorld tw{{fixture("stage")}};
    // Carried points go in before loading because the meter draws them at start; the award comes
    // after that first frame, together with the check flag.
    M::LfeRefillVal = c.points;
    tw.loadJson(meterScene(c.sliderMax));
    tw.run(1);
    M::LfeRefillVal += c.award;
    M::ChkLifeRefillVal = true;
    tw.run(1);
    EXPECT_FALSE(M::ChkLifeRefillVal);
    EXPECT_EQ(M::LfeRefillVal, c.pointsAfter);
    EXPECT_EQ(sliderValue(tw), c.sliderAfter);
    EXPECT_EQ(M::AddExLfe, c.extraLife);
    ASSERT_EQ(countNamed(tw, "txt_extra_life"), c.extraLife ? 1 : 0);
    if (c.extraLife) {
        for (auto* o : tw->objects()) {
            if (o->name() == "txt_extra_life") {
                EXPECT_EQ(o->position(), (platform::Vec3{4, 5, 0}));
            }
        }
    }
}

// Fullness is judged on the slider, not on the points. 250 + 100 = 350 is held to 200 by a short
// slider, so no life comes and the 350 points stay. 290 + 30 = 320 leaves 0, not 20, and 900
// points still give one life. 20 - 50 = -30 keeps the negative points while the slider stops at 0.
INSTANTIATE_TEST_SUITE_P(Table, Meter,
                         ::testing::Values(MeterCase{"JustBelow", 298, 1, 300, 299, 299, false},
                                           MeterCase{"ExactlyFull", 299, 1, 300, 0, 0, true},
                                           MeterCase{"OverflowIsDropped", 290, 30, 300, 0, 0, true},
                                           MeterCase{"OneCheckOneLife", 0, 900, 1000, 0, 0, true},
                                           // The test reads the slider back: a short slider never fills.
                                           MeterCase{"ShortSlider", 250, 100, 200, 350, 200, false},
                                           MeterCase{"NegativeBonus", 20, -50, 300, -30, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeterStart, ShowsCarriedPointsAndDropsStaleFlags) {
    TestWorld tw{{fixture("stage")}};
    M::LfeRefillVal = 120;
    M::AddExLfe = M::ChkLifeRefillVal = true;
    tw.loadJson(meterScene(300));
    tw.run(1);
    EXPECT_EQ(sliderValue(tw), 120.f);
    EXPECT_FALSE(M::AddExLfe);
    EXPECT_FALSE(M::ChkLifeRefillVal);
}

TEST(MeterStart, FillingWithoutACraftStillGrantsTheLife) {
    TestWorld tw{{fixture("stage")}};
    // Already past 300 at load, so the life is granted at start without a check flag. Only the
    // text, which needs a craft's position, is left out.
    M::LfeRefillVal = 310;
    tw.loadJson(meterScene(300, false));
    tw.run(1);
    EXPECT_EQ(M::LfeRefillVal, 0);
    EXPECT_TRUE(M::AddExLfe);
    EXPECT_EQ(countNamed(tw, "txt_extra_life"), 0);
}

TEST(MeterWithStage, AFullMeterAddsALifeAndRedrawsTheIcons) {
    TestWorld tw{{fixture("stage")}};
    state::AppManagerState::STA_lfeCnt = 2;
    tw.loadJson(stageScene({.isFstStg = false, .extra = nlohmann::json::parse(meterScene(300))["objects"]}));
    tw.runFor(0.2);
    EXPECT_FALSE(shown(tw, "life1"));
    M::LfeRefillVal += 300;
    M::ChkLifeRefillVal = true;
    // Two frames leave room for both steps: the meter raising AddExLfe and the stage turning it
    // into a life and lowering it.
    tw.run(2);
    EXPECT_EQ(state::AppManagerState::STA_lfeCnt, 3);
    EXPECT_TRUE(shown(tw, "life1"));
    EXPECT_FALSE(M::AddExLfe);
}

}  // namespace
