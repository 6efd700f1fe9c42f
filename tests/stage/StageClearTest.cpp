/*
 * Follows a stage clear from the StgClr flag through the accuracy bonus to the loading of the next
 * stage. The bonus is the share of woken enemies that did not escape, in percent, rounded to a
 * whole number and added to both the score and the life points. The last test runs the bonus
 * component alone with values that cannot be rounded.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "stage/StageScene.hpp"

namespace {

using namespace stage_tests;
using testing_support::fixture;
using testing_support::TestWorld;
using A = state::AppManagerState;

struct BonusCase {
    const char* name;
    float woken, escaped;
    float totStgBns;  // as computed in floats: difference, quotient, product
    int bonus;
};
void PrintTo(const BonusCase& c, std::ostream* os) { *os << c.name; }

class StageClear : public ::testing::TestWithParam<BonusCase> {
protected:
    TestWorld tw{{fixture("stage")}};
};

TEST_P(StageClear, AppliesTheAccuracyBonusAndLoadsTheNextStage) {
    const BonusCase& c = GetParam();
    // The counters are shared state that survives loading, so they can be set before the scene
    // exists.
    A::EnemyCntr = c.woken;
    A::eny_RemainCntr = c.escaped;
    tw.loadJson(stageScene());
    tw.runFor(0.2);
    state::UI_TextManagerState::presScre = 100;
    state::LifeRefillMgrState::LfeRefillVal = 10;
    A::StgClr = true;
    tw.run(1);

    EXPECT_FALSE(A::StgClr);
    EXPECT_TRUE(state::Leaderboard_GoogleState::postScore);
    // NaN is not equal to itself, so EXPECT_EQ could not confirm it.
    if (std::isnan(c.totStgBns))
        EXPECT_TRUE(std::isnan(A::TotStgBns));
    else
        EXPECT_EQ(A::TotStgBns, c.totStgBns);
    EXPECT_TRUE(shown(tw, "clear"));
    // The bonus label starts with the clear text, at four lives too.
    EXPECT_EQ(text(tw, "bonus"), "Accuracy Bonus : " + std::to_string(c.bonus));
    EXPECT_EQ(state::UI_TextManagerState::presScre, 100 + c.bonus);
    EXPECT_EQ(state::LifeRefillMgrState::LfeRefillVal, 10 + c.bonus);
    EXPECT_TRUE(state::UI_TextManagerState::chckScreDisplay);
    EXPECT_TRUE(state::LifeRefillMgrState::ChkLifeRefillVal);
    EXPECT_TRUE(A::StgIsActve);

    // Together with the one frame above this is just under four seconds; the 0.11 that follows
    // crosses the mark at which the next stage loads.
    tw.runFor(3.9);
    EXPECT_EQ(tw->sceneName(), "Test");
    tw.runFor(0.11);
    EXPECT_EQ(tw->sceneName(), "NextStage");
    // Checked again after the wait to show that the bonus was added once, not on each frame.
    EXPECT_EQ(state::UI_TextManagerState::presScre, 100 + c.bonus);
    EXPECT_EQ(A::EnemyCntr, c.woken);
}

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

// (8 - 3) / 8 * 100 = 62.5 and (8 - 1) / 8 * 100 = 87.5 are ties and go to the even neighbours 62
// and 88. With nothing woken, 0 / 0 is NaN and -2 / 0 is minus infinity, and both count as 0. (2 -
// 3) / 2 * 100 = -50 is kept, so a bonus can lower the score from 100 to 50.
INSTANTIATE_TEST_SUITE_P(Table, StageClear,
                         ::testing::Values(BonusCase{"AllStopped", 10, 0, 100.f, 100},
                                           BonusCase{"HalfToEvenDown", 8, 3, 62.5f, 62},
                                           BonusCase{"HalfToEvenUp", 8, 1, 87.5f, 88},
                                           // 2/3 then times 100 in floats; 200/3 would give 66.666664.
                                           BonusCase{"QuotientBeforeProduct", 3, 1, 66.666672f, 67},
                                           BonusCase{"NothingWoken", 0, 0, NaN, 0},
                                           BonusCase{"NothingWokenSomeEscaped", 0, 2, -INF, 0},
                                           BonusCase{"MoreEscapedThanWoken", 2, 3, -50.f, -50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StageBonus, NonFiniteBonusGivesZero) {
    // Plus infinity does not occur in the table above, so it is fed in directly here.
    for (float v : {NaN, INF, -INF}) {
        TestWorld tw{{fixture("stage")}};
        A::TotStgBns = v;
        state::UI_TextManagerState::presScre = 40;
        tw.loadJson(R"({"objects": [ { "id": "bonus", "components": [ { "type": "TextLabel" },
                        { "type": "StgBns", "Text01": "#bonus" } ] } ]})");
        tw.run(1);
        EXPECT_EQ(text(tw, "bonus"), "Accuracy Bonus : 0") << v;
        EXPECT_EQ(state::UI_TextManagerState::presScre, 40) << v;
        // The redraw is requested even though adding 0 leaves the score at 40.
        EXPECT_TRUE(state::UI_TextManagerState::chckScreDisplay) << v;
    }
}

}  // namespace
