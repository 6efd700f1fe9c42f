// The shipped bonus items pay the points their tags name, the same whether
// the shipped craft flies into one or one of its shots takes it.
#include <gtest/gtest.h>

#include "ShippedPlay.hpp"
#include "platform/core/World.hpp"
#include "state/SharedState.hpp"

namespace {

using platform::Action;
using scenes_test::ShippedPlay;

TEST(ShippedBonus, EveryItemPaysItsPointsToTheCraftAndToAShot) {
    const struct {
        const char* prefab;
        int32_t points;
    } items[] = {{"bonus_5", 5}, {"bonus_10", 10}, {"bonus_20", 20}, {"bonus_30", 30}, {"bonus_50", 50}};
    for (const auto& item : items) {
        for (bool shot : {false, true}) {
            SCOPED_TRACE(std::string(item.prefab) + (shot ? " shot" : " flown into"));
            ShippedPlay play("Stage01");
            play.untilFlying();
            platform::LoadErrors errors;
            platform::PrefabRef prefab{item.prefab, play.world().prefab(item.prefab, errors)};
            ASSERT_TRUE(prefab) << platform::describe(errors);
            // The craft flies right at 2 units a second: a shot reaches the
            // farther item long before the craft would.
            float ahead = shot ? 4.f : 1.5f;
            platform::Vec3 at = play.craft()->position() + platform::Vec3{ahead, 0.f, 0.f};
            platform::ObjectRef bonus = play.world().spawn(prefab, at)->ref();
            const float bonusX = bonus.get()->position().x;
            const int32_t before = state::UI_TextManagerState::presScre;
            if (shot) play.tap(Action::Fire);
            ASSERT_TRUE(play.until([&] { return !bonus.get(); }, 1.5)) << "never taken";
            ASSERT_NE(play.craft(), nullptr);
            if (shot) {
                EXPECT_LT(play.craft()->position().x, bonusX - 1.f) << "the craft took it, not the shot";
            }
            EXPECT_EQ(state::UI_TextManagerState::presScre - before, item.points);
        }
    }
}

}  // namespace
