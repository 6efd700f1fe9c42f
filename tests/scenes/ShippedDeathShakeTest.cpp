// The death's camera shake shows while the camera glides back to the
// checkpoint: the shake rides on the glide instead of being overwritten by it.
#include <gtest/gtest.h>

#include <cmath>

#include "ShippedPlay.hpp"
#include "state/SharedState.hpp"

namespace {

using platform::Action;
using scenes_test::ShippedPlay;

TEST(ShippedDeathShake, ShowsOnTopOfTheGlideToTheCheckpoint) {
    ShippedPlay play("Stage01");
    play.untilFlying();
    play.seconds(2.0);
    play.down(Action::Climb);  // into the sky's lid
    ASSERT_TRUE(play.until([&] { return !play.craft(); }, 5.0));
    play.up(Action::Climb);
    platform::SceneObject* cam = play.tagged("MainCamera");
    ASSERT_TRUE(cam);
    const float target = state::AppManagerState::ChopperDethPosi.x + 3.f;
    const float from = cam->position().x;
    ASSERT_GT(std::fabs(from - target), 1.f) << "the glide has nowhere to go";

    float widest = 0.f, last = from;
    for (int f = 0; f < static_cast<int>(0.5 / ShippedPlay::DT); ++f) {
        play.frames(1);
        platform::Vec3 shown = cam->shownPosition(), at = cam->position();
        widest = std::max(widest, std::fabs(shown.x - at.x));
        EXPECT_LE(std::fabs(shown.x - at.x), 0.5f + 1e-4f);
        EXPECT_LE(std::fabs(at.x - target), std::fabs(last - target) + 1e-4f) << "the glide went backwards";
        last = at.x;
    }
    EXPECT_GT(widest, 0.1f) << "the shake never showed";
    play.seconds(1.5);
    EXPECT_NEAR(cam->position().x, target, 1e-3f) << "the shake threw the glide off";
    EXPECT_EQ(cam->shakeOffset(), (platform::Vec3{}));
}

}  // namespace
