// The title as a player works it by keys: the music switch says and shows
// which way it is, and RATE on a machine with no browser says so.
#include <gtest/gtest.h>

#include "ShippedPlay.hpp"
#include "platform/core/World.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/TextLabel.hpp"

namespace {

using scenes_test::ShippedPlay;

void key(ShippedPlay& play, const char* name) {
    const platform::PhysKey k = *platform::physKeyFromName(name);
    play.downPhysical(k);
    play.frames(1);
    play.upPhysical(k);
    play.frames(1);
}

std::string text(ShippedPlay& play, const char* id) {
    return play.world().findByFileId(id)->get<platform::TextLabel>()->text;
}

TEST(ShippedTitle, TheMusicSwitchSaysAndShowsWhichWayItIs) {
    ShippedPlay play("Tite_New");
    play.frames(20);
    key(play, "right");  // from PLAY to the switch
    const auto* icon = play.world().findByFileId("musicIcon")->get<platform::Image>();
    const struct {
        const char* caption;
        const char* sprite;
    } states[] = {{"MUSIC ON", "btn_music_on"}, {"MUSIC OFF", "btn_music_off"}, {"MUSIC ON", "btn_music_on"}};
    for (const auto& s : states) {
        EXPECT_EQ(text(play, "musicCaption"), s.caption);
        EXPECT_EQ(icon->sprite.name, s.sprite);
        key(play, "return");
    }
}

TEST(ShippedTitle, RateWithNoBrowserSaysSoOnScreen) {
    ShippedPlay play("Tite_New");
    play.tw.system.canOpen = false;
    play.frames(20);
    key(play, "left");  // from PLAY to RATE
    key(play, "return");
    play.seconds(1.2);
    EXPECT_TRUE(play.tw.system.opened.empty());
    EXPECT_NE(text(play, "rateMessage").find("No web browser"), std::string::npos) << text(play, "rateMessage");
    EXPECT_NE(text(play, "rateMessage").find("https://"), std::string::npos) << "the address, to open by hand";
}

}  // namespace
