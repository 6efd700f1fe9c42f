/*
 * Moves one world between stage and title scenes and checks which music plays, how loud it is and
 * what choice is stored. Two things outlive a scene change: the object tagged GameMusic, and the
 * MUS_STATUS preference, where 0 means on and 1 muted. A stage either starts a fresh track or
 * leaves the running one alone, and the title then sets the volume of whatever is playing. Tests
 * therefore enter a stage first, since the title scene brings no music of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "menus/MusicTitle.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/widgets/Slider.hpp"
#include "state/PrefKeys.hpp"
#include "support/TestWorld.hpp"

using testing_support::TestWorld;

namespace {

std::string stage(bool changTrack, const char* music = "music") {
    return std::string(R"({"objects": [{"id": "music", "components": [{"type": "StageMusic", "changTrack": )") +
           (changTrack ? "true" : "false") + R"(, "plyWhMusic": ")" + music + "\"}]}]}";
}

// The slider calls switched() on every change, as the title's switch does.
constexpr const char* TITLE = R"({"objects": [
    {"id": "mt", "components": [{"type": "MusicTitle", "thisSwi": "#switch"}]},
    {"id": "switch", "components": [{"type": "Slider", "value": 0.5,
        "onValueChanged": [{"target": "#mt", "call": "MusicTitle.switched"}]}]}]})";

// Null when no music runs; volume() does not check for that, so it needs a stage that has started
// a track.
platform::SceneObject* music(TestWorld& tw) { return tw->findWithTag("GameMusic"); }
float volume(TestWorld& tw) { return music(tw)->get<platform::AudioSource>()->volume(); }
platform::Slider& slider(TestWorld& tw) { return *tw->findByFileId("switch")->get<platform::Slider>(); }
menus::MusicTitle& musicTitle(TestWorld& tw) { return *tw->findByFileId("mt")->get<menus::MusicTitle>(); }

// With changTrack false the track name is still written into the scene but must have no effect.
void enterStage(TestWorld& tw, bool changTrack = true, const char* track = "music") {
    tw.loadJson(stage(changTrack, track));
    tw.run(5);
}

void enterTitle(TestWorld& tw) {
    tw.loadJson(TITLE, "Tite_New");
    tw.run(15);  // past the 0.11 s guard
}

}  // namespace

TEST(StageMusic, FirstRunPlaysAtTheTemplatesVolumeAndTheTitleTurnsItTo047) {
    TestWorld tw({testing_support::fixture("menus")});
    enterStage(tw);
    ASSERT_NE(music(tw), nullptr);
    EXPECT_FLOAT_EQ(volume(tw), 0.8f);
    EXPECT_TRUE(music(tw)->persistent());
    enterTitle(tw);
    EXPECT_FLOAT_EQ(volume(tw), 0.47f);
    // The scene writes 0.5 and the title moves the slider to 1. That change calls switched()
    // through the slider's own event, and the 0.11 s guard is what keeps it from being stored.
    EXPECT_EQ(slider(tw).value(), 1.f);
    EXPECT_TRUE(tw.prefs.all().empty()) << "setting the switch must not count as the player's change";
}

TEST(StageMusic, MutingOnTheTitleSilencesEveryLaterTrack) {
    TestWorld tw({testing_support::fixture("menus")});
    enterStage(tw);
    enterTitle(tw);
    // Called directly, so the stored choice flips from 0 to 1 while the slider stays where it was.
    musicTitle(tw).switched();
    EXPECT_EQ(tw.prefs.get(state::MUS_STATUS), 1);
    EXPECT_FLOAT_EQ(volume(tw), 0.f);
    // A stage that changes the track creates a new music object, which must take up the stored
    // mute as well.
    enterStage(tw, true, "music_b");
    EXPECT_FLOAT_EQ(volume(tw), 0.f);
    // Back on the title the switch shows muted; unmuting lifts the running music only.
    enterTitle(tw);
    EXPECT_EQ(slider(tw).value(), 0.f);
    // This goes the player's way: the slider's event calls switched(), which flips 1 back to 0 and
    // raises the running track.
    slider(tw).setValue(1.f);
    EXPECT_EQ(tw.prefs.get(state::MUS_STATUS), 0);
    EXPECT_FLOAT_EQ(volume(tw), 0.47f);
    enterStage(tw, true, "music_b");
    // 0.6 is the starting volume of music_b; the title's 0.47 is not carried over to a fresh
    // track.
    EXPECT_FLOAT_EQ(volume(tw), 0.6f);
}

TEST(StageMusic, AStageThatKeepsTheTrackLeavesTheMusicAsItWas) {
    TestWorld tw({testing_support::fixture("menus")});
    enterStage(tw);
    enterTitle(tw);
    // The reference turns false once its object is destroyed, so it tells a surviving track from a
    // replacement with the same tag.
    platform::ObjectRef playing = music(tw)->ref();
    enterStage(tw, false, "music_b");
    EXPECT_TRUE(playing);
    EXPECT_EQ(music(tw), playing.get());
    // 0.47 was set by the title. A restarted track would be back at its starting volume, 0.8 or
    // 0.6.
    EXPECT_FLOAT_EQ(volume(tw), 0.47f);
}

TEST(StageMusic, AStageThatChangesTheTrackAlwaysStartsAFreshOne) {
    TestWorld tw({testing_support::fixture("menus")});
    enterStage(tw);
    platform::ObjectRef first = music(tw)->ref();
    // The same track name as before still gives a new object, and the old one must go or two
    // tracks would play together.
    enterStage(tw);
    EXPECT_FALSE(first);
    ASSERT_NE(music(tw), nullptr);
    EXPECT_EQ(tw->findAllWithTag("GameMusic").size(), 1u);
}

TEST(MusicTitle, ChangesInTheFirstElevenHundredthsAreIgnored) {
    TestWorld tw({testing_support::fixture("menus")});
    enterStage(tw);
    tw.loadJson(TITLE, "Tite_New");
    // 0.10 s in, the guard still holds, although the title has already set the volume. Three more
    // frames make 0.13 s, past it.
    tw.run(10);
    musicTitle(tw).switched();
    EXPECT_TRUE(tw.prefs.all().empty());
    EXPECT_FLOAT_EQ(volume(tw), 0.47f);
    tw.run(3);
    musicTitle(tw).switched();
    EXPECT_EQ(tw.prefs.get(state::MUS_STATUS), 1);
}

TEST(MusicTitle, EveryAcceptedChangeFlipsTheStoredChoiceWhateverTheSwitchShows) {
    TestWorld tw({testing_support::fixture("menus")});
    enterStage(tw);
    enterTitle(tw);
    // The slider is never moved here and stays at 1, so the result can only come from flipping the
    // stored value.
    for (int expected : {1, 0, 1}) {
        musicTitle(tw).switched();
        EXPECT_EQ(tw.prefs.get(state::MUS_STATUS), expected);
        EXPECT_FLOAT_EQ(volume(tw), expected == 1 ? 0.f : 0.47f);
        EXPECT_EQ(slider(tw).value(), 1.f);
    }
}

// A stored value that is neither on nor muted changes nothing anywhere.
TEST(MusicTitle, AStoredValueOtherThanZeroOrOneChangesNothing) {
    TestWorld tw({testing_support::fixture("menus")});
    // Set before the first scene loads, so the stage, the title and the switch each meet the odd
    // value. The volume stays at the track's 0.8 and the slider at the scene's 0.5.
    tw.prefs.set(state::MUS_STATUS, 2);
    enterStage(tw);
    EXPECT_FLOAT_EQ(volume(tw), 0.8f);
    enterTitle(tw);
    EXPECT_FLOAT_EQ(volume(tw), 0.8f);
    EXPECT_EQ(slider(tw).value(), 0.5f);
    musicTitle(tw).switched();
    EXPECT_EQ(tw.prefs.get(state::MUS_STATUS), 2);
    EXPECT_FLOAT_EQ(volume(tw), 0.8f);
}
