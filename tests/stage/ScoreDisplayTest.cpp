/*
 * Checks how the shared score reaches the labels and the stored best. The stage display redraws at
 * start and afterwards only when chckScreDisplay is raised; a redraw writes both labels, stores a
 * higher best and lowers the flag. The title's label is simpler and shows the stored best without
 * padding.
 */
#include <gtest/gtest.h>

#include "platform/settings/Prefs.hpp"
#include "stage/StageScene.hpp"
#include "state/PrefKeys.hpp"

namespace {

using namespace stage_tests;
using testing_support::fixture;
using testing_support::TestWorld;
using S = state::UI_TextManagerState;

// The "?" texts are placeholders that the first draw must replace.
constexpr const char* DISPLAY = R"({"objects": [
  { "id": "score", "components": [ { "type": "TextLabel", "text": "?" } ] },
  { "id": "best", "components": [ { "type": "TextLabel", "text": "?" } ] },
  { "id": "display", "components": [ { "type": "UI_TextManager",
      "TEXT_presentScore": "#score", "TEXT_bestScore": "#best" } ] }
]})";

struct ScoreCase {
    const char* name;
    int storedBest;  // 0: never written
    int score;
    const char* scoreText;
    const char* bestText;
    int bestAfter;
};
void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }
class ScoreDisplay : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreDisplay, DrawsAtStartAndStoresOnlyAHigherBest) {
    const ScoreCase& c = GetParam();
    TestWorld tw{{fixture("stage")}};
    // A best of 0 is left unwritten so that the key is missing, as on a new install.
    if (c.storedBest) tw.prefs.set(state::TOP_SCORE, c.storedBest);
    S::presScre = c.score;
    S::chckScreDisplay = true;
    tw.loadJson(DISPLAY);
    tw.run(1);
    EXPECT_FALSE(S::chckScreDisplay);
    EXPECT_EQ(text(tw, "score"), c.scoreText);
    EXPECT_EQ(text(tw, "best"), c.bestText);
    EXPECT_EQ(tw.prefs.get(state::TOP_SCORE), c.bestAfter);
    // Reading a missing key also gives 0, so the count is what proves that no useless 0 was
    // stored.
    EXPECT_EQ(tw.prefs.all().count(state::TOP_SCORE), c.bestAfter != 0 ? 1u : 0u);
}

// Scores are padded with zeros to six characters but not shortened: 42 gives 000042 and 1234567
// keeps its seven digits. The minus sign takes one of the six places, so -5 gives 0000-5; it is
// not above 0, so no best is stored.
INSTANTIATE_TEST_SUITE_P(Table, ScoreDisplay,
                         ::testing::Values(ScoreCase{"FreshInstall", 0, 0, "000000", "000000", 0},
                                           ScoreCase{"EqualToBest", 120, 120, "000120", "000120", 120},
                                           ScoreCase{"OneMore", 120, 121, "000121", "000121", 121},
                                           ScoreCase{"LowerShowsStoredBest", 120, 42, "000042", "000120", 120},
                                           ScoreCase{"NeverCut", 0, 1234567, "1234567", "1234567", 1234567},
                                           ScoreCase{"MinusSignCountsInTheWidth", 0, -5, "0000-5", "000000", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScoreDisplayFlag, TwoAwardsBeforeTheNextFrameGiveOneRedrawOfTheSum) {
    TestWorld tw{{fixture("stage")}};
    tw.loadJson(DISPLAY);
    tw.run(1);
    // Raising the flag twice is the same as once. The redraw reads the current sum, 3 + 5 = 8, so
    // no award is lost.
    for (int award : {3, 5}) {
        S::presScre += award;
        S::chckScreDisplay = true;
    }
    byId(tw, "score").get<platform::TextLabel>()->text = "untouched";
    tw.run(1);
    EXPECT_FALSE(S::chckScreDisplay);
    EXPECT_EQ(text(tw, "score"), "000008");
    EXPECT_EQ(tw.prefs.get(state::TOP_SCORE), 8);

    // No flag, no redraw.
    byId(tw, "score").get<platform::TextLabel>()->text = "untouched";
    // 9 would be a new best, yet without the flag the component does not look at it.
    S::presScre = 9;
    tw.run(1);
    EXPECT_EQ(text(tw, "score"), "untouched");
}

TEST(TitleTopScore, ShowsTheStoredBestInPlainDecimal) {
    for (int best : {0, 42, 1234567}) {
        TestWorld tw{{fixture("stage")}};
        // As above, 0 stands for a missing key, which the title must show as "0".
        if (best) tw.prefs.set(state::TOP_SCORE, best);
        tw.loadJson(R"({"objects": [ { "id": "title", "components": [ { "type": "TextLabel" },
                        { "type": "TitleTopScoreText" } ] } ]})");
        tw.run(1);
        EXPECT_EQ(text(tw, "title"), std::to_string(best));
    }
}

}  // namespace
