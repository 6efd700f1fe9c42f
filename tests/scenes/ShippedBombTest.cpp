// One bomb at a time with the shipped crafts: pressing "b" again drops
// nothing until a projectile of the craft has met something. The shipped bomb
// starts inside the craft's outline, and a multi-bomb's parts start on one
// point; neither may count as a meeting.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShippedPlay.hpp"
#include "player/FreBull.hpp"
#include "state/SharedState.hpp"

namespace {

using platform::Action;
using scenes_test::ShippedPlay;

struct BombCase {
    const char* stage;
    bool multi;
    std::size_t parts;  // objects one drop spawns
};

class ShippedBombs : public ::testing::TestWithParam<BombCase> {};

TEST_P(ShippedBombs, ThreePressesDropOneBomb) {
    const BombCase& c = GetParam();
    ShippedPlay play(c.stage);
    play.untilFlying();
    play.seconds(1.5);                                  // past the start checkpoint, still short of the first enemies
    if (c.multi) state::AppManagerState::SW_MB = true;  // as if the pick-up had been flown into

    std::vector<platform::ObjectRef> bombs;
    auto note = [&] {
        for (platform::SceneObject* o : play.carrying<player::FreBull>()) {
            auto* fb = o->get<player::FreBull>();
            if ((fb->isBmb || fb->isMB_Left || fb->isMB_Right) &&
                std::find(bombs.begin(), bombs.end(), o->ref()) == bombs.end())
                bombs.push_back(o->ref());
        }
    };
    for (int press = 0; press < 3; ++press) {
        play.tap(Action::Bomb);
        for (int f = 0; f < 60; ++f) {
            play.frames(1);
            note();
        }
    }
    EXPECT_EQ(bombs.size(), c.parts);
    for (const platform::ObjectRef& b : bombs) EXPECT_TRUE(b.get()) << "a bomb met something on its way";
}

INSTANTIATE_TEST_SUITE_P(Crafts, ShippedBombs,
                         ::testing::Values(BombCase{"Stage01", false, 1}, BombCase{"Stage01", true, 3},
                                           BombCase{"Stage04", false, 1}, BombCase{"Stage05", true, 3}),
                         [](const auto& info) {
                             return std::string(info.param.stage) + (info.param.multi ? "Multi" : "Single");
                         });

}  // namespace
