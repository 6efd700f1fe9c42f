// Stage01 flown firing, as a player does: every effect is heard from where it
// happens on screen and no further out than the limit; a button's click and
// the music stay in the middle.
// The craft flies on the left of the view, so its shots are heard on the
// left; the enemies it meets come in from the right and blow up there.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "ShippedPlay.hpp"
#include "platform/audio/AudioSource.hpp"

namespace {

using platform::Action;
using platform::AudioSource;
using scenes_test::ShippedPlay;

TEST(ShippedSoundPlace, EffectsAreHeardWhereTheyHappenOnScreen) {
    ShippedPlay play("Stage01");
    play.untilFlying();
    for (int i = 0; i < 60; ++i) {
        play.tap(Action::Fire);
        play.seconds(0.2);
    }
    // A button's click belongs to no place in the world, however far the view has flown.
    ASSERT_TRUE(play.click("GamePaused.ButtonPressed"));
    play.frames(2);

    std::map<std::string, int> left, right, middle;
    for (const auto& s : play.tw.journal.sounds()) {
        EXPECT_LE(std::fabs(s.pan), AudioSource::PAN_LIMIT + 1e-6f) << s.clip << " is heard past the limit";
        if (s.pan < -0.05f)
            ++left[s.clip];
        else if (s.pan > 0.05f)
            ++right[s.clip];
        else
            ++middle[s.clip];
    }
    EXPECT_GT(left["shot"], 10) << "the craft's shots";
    EXPECT_EQ(right["shot"], 0);
    EXPECT_GT(right["explode_small"], 0) << "enemies shot down ahead of the craft";
    EXPECT_GT(right["enemy_shot"], 0) << "enemies firing from ahead";
    EXPECT_EQ(left["music_coast"] + right["music_coast"], 0) << "music stays in the middle";
    EXPECT_EQ(middle["music_coast"], 1);
    EXPECT_EQ(middle["click"], 1);
    EXPECT_EQ(left["click"] + right["click"], 0);
}

}  // namespace
