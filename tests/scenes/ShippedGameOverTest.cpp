// A death that leaves no lives is a game over with its panel, also in a
// stage entered with none (started directly, not from the first stage).
#include <gtest/gtest.h>

#include "ShippedPlay.hpp"
#include "stage/AppManager.hpp"
#include "state/SharedState.hpp"

namespace {

using platform::Action;
using scenes_test::ShippedPlay;

struct LastLife {
    const char* stage;
    int lives;  // when the craft starts flying; -1: as the stage left them
};

class ShippedGameOver : public ::testing::TestWithParam<LastLife> {};

TEST_P(ShippedGameOver, TheLastDeathShowsThePanelAndNoCraftComesBack) {
    ShippedPlay play(GetParam().stage);
    play.untilFlying();
    if (GetParam().lives >= 0) state::AppManagerState::STA_lfeCnt = GetParam().lives;
    auto* manager = play.carrying<stage::AppManager>().front()->get<stage::AppManager>();
    platform::SceneObject* panel = manager->GmeOvrObj.get();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->activeSelf());

    play.down(Action::Climb);  // into the roof
    ASSERT_TRUE(play.until([&] { return !play.craft(); }, 6.0)) << "the craft never died";
    play.up(Action::Climb);
    play.seconds(3.0);
    EXPECT_EQ(state::AppManagerState::STA_lfeCnt, 0);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(play.craft()) << "a craft came back with no lives";
}

INSTANTIATE_TEST_SUITE_P(Stages, ShippedGameOver,
                         ::testing::Values(LastLife{"Stage01", 1}, LastLife{"Stage02", -1}, LastLife{"Stage05", -1}),
                         [](const auto& info) {
                             return std::string(info.param.stage) +
                                    (info.param.lives < 0 ? "EnteredDirectly" : "LastLife");
                         });

}  // namespace
