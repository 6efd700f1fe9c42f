// A removed object stays in the world to the end of the frame, so one physics
// step can bring a shot several targets, or a target several shots. With the
// shipped shots and enemies a shot takes every enemy it meets in that step,
// and each enemy pays once.
#include <gtest/gtest.h>

#include "ShippedPlay.hpp"
#include "platform/core/World.hpp"
#include "player/FreBull.hpp"
#include "state/SharedState.hpp"

namespace {

using platform::Action;
using scenes_test::ShippedPlay;

struct Volley {
    const char* name;
    bool multiFire;
    int enemies;  // stacked on one spot ahead of the muzzle
    int enemiesLeft;
    int shotsFlyingOn;
};

class ShippedRemoval : public ::testing::TestWithParam<Volley> {};

TEST_P(ShippedRemoval, AShotTakesAllItMeetsAndEachEnemyPaysOnce) {
    const Volley& v = GetParam();
    ShippedPlay play("Stage01");
    play.untilFlying();
    play.seconds(1.0);
    platform::LoadErrors errors;
    platform::PrefabRef flyer{"flyer", play.world().prefab("flyer", errors)};
    ASSERT_TRUE(flyer) << platform::describe(errors);
    // Close enough that all three shots of a volley reach it in one step.
    platform::Vec3 spot = play.craft()->position() + platform::Vec3{2.2f, -0.1f, 0.f};
    std::vector<platform::ObjectRef> enemies;
    for (int i = 0; i < v.enemies; ++i) enemies.push_back(play.world().spawn(flyer, spot)->ref());
    play.frames(1);
    state::AppManagerState::SW_Mfre = v.multiFire;
    const int32_t score = state::UI_TextManagerState::presScre;

    play.tap(Action::Fire);
    play.seconds(0.3);
    int left = 0;
    for (const auto& e : enemies) left += e.get() != nullptr;
    int flying = 0;
    for (platform::SceneObject* o : play.carrying<player::FreBull>()) {
        auto* fb = o->get<player::FreBull>();
        flying += fb->isNmlFre || fb->isMF_up || fb->isMF_down;
    }
    EXPECT_EQ(left, v.enemiesLeft);
    EXPECT_EQ(state::UI_TextManagerState::presScre - score, 3 * (v.enemies - v.enemiesLeft));
    EXPECT_EQ(flying, v.shotsFlyingOn);
}

INSTANTIATE_TEST_SUITE_P(Shots, ShippedRemoval,
                         ::testing::Values(Volley{"OneShotTwoEnemies", false, 2, 0, 0},
                                           Volley{"ThreeShotsOneEnemy", true, 1, 0, 2},
                                           Volley{"ThreeShotsTwoEnemies", true, 2, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
