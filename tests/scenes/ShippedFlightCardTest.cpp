// The first-flight card of the shipped first stage: shown the first time it
// starts, with the keys bound now, until any key puts it away; not shown
// again until the options ask for it.
#include <gtest/gtest.h>

#include "ShippedPlay.hpp"
#include "pilot/Autopilot.hpp"
#include "platform/core/World.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/settings/PlayerSettings.hpp"
#include "platform/settings/Prefs.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/TextLabel.hpp"
#include "state/PrefKeys.hpp"

namespace {

using platform::Action;
using scenes_test::ShippedPlay;

// An id the scene doesn't hold counts as not shown, so this can be asked after any scene load;
// text() and click() need the object to be there.
bool cardShown(ShippedPlay& play) {
    auto* o = play.world().findByFileId("flightCard");
    return o && o->activeInHierarchy();
}

std::string text(ShippedPlay& play, const char* id) {
    return play.world().findByFileId(id)->get<platform::TextLabel>()->text;
}

// A failed ASSERT here returns from this helper only, so the calling test reports it and carries
// on. The frame run after the click lets its effect land before the caller looks.
void click(ShippedPlay& play, const char* id) {
    auto* o = play.world().findByFileId(id);
    ASSERT_TRUE(o && o->activeInHierarchy()) << id << " is not shown";
    o->get<platform::Button>()->click();
    play.frames(1);
}

TEST(ShippedFlightCard, OnlyTheFirstStartShowsTheBoundKeysUntilAnyKeyPutsItAway) {
    struct Case {
        const char* what;
        std::function<void(ShippedPlay&)> dismiss;
    } cases[] = {
        {"a bound key", [](ShippedPlay& p) { p.tap(Action::Bomb); }},
        {"a key bound to nothing",
         [](ShippedPlay& p) {
             // The key stays down across one frame, so that frame sees it held before it is
             // released.
             p.downPhysical(*platform::physKeyFromName("k"));
             p.frames(1);
             p.upPhysical(*platform::physKeyFromName("k"));
         }},
        {"a click on the card", [](ShippedPlay& p) { click(p, "flightCard"); }},
        {"the keys the attract pilot presses",
         [](ShippedPlay& p) {
             pilot::engageAutopilot(p.world());
             // The result is not checked: if the pilot presses nothing within 20 seconds, the
             // cardShown() check after the dismissal fails instead.
             p.until([&p] { return !cardShown(p); }, 20.0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShippedPlay play("Tite_New");
        // Bound while the title scene is up, before the stage loads, so the card has to read the
        // current bindings: W comes from slot 0 and UP from a binding left alone.
        play.tw.bindings.bind(platform::Action::Climb, 0, *platform::physKeyFromName("w"));
        ASSERT_TRUE(play.tw->loadSceneNow("Stage01").empty());
        play.seconds(1.0);
        ASSERT_TRUE(cardShown(play));
        EXPECT_EQ(text(play, "flightCard_climb"), "W/UP climb  (let go: hold height)");
        EXPECT_EQ(text(play, "flightCard_fire"), "SPACE/Z fire");
        EXPECT_EQ(text(play, "flightCardPad"), "") << "no pad is plugged in";
        EXPECT_EQ(play.tw.prefs.get(state::FLIGHT_CARD_SEEN), 1) << "kept as seen once shown";
        c.dismiss(play);
        play.frames(1);
        EXPECT_FALSE(cardShown(play));

        // The same play, and so the same preferences, start the stage a second time.
        ASSERT_TRUE(play.tw->loadSceneNow("Stage01").empty());
        play.frames(2);
        EXPECT_FALSE(cardShown(play)) << "shown again";
    }
}

TEST(ShippedFlightCard, TheOptionsAskForItAgainAtTheNextFirstStage) {
    ShippedPlay play("Tite_New");
    // Starting from 1 makes the 0 read further down the work of the click on flightCardAgain.
    play.tw.prefs.set(state::FLIGHT_CARD_SEEN, 1);
    play.frames(5);
    click(play, "optionsButton");
    play.frames(2);
    click(play, "flightCardAgain");
    EXPECT_EQ(text(play, "optionsMessage"), "The first-flight card shows when stage 1 next starts");
    EXPECT_EQ(play.tw.prefs.get(state::FLIGHT_CARD_SEEN), 0);
    click(play, "optionsBack");
    play.frames(2);
    click(play, "playButton");
    // The scene need not change in the frame of the click, so its name is waited for before the
    // card is looked at.
    ASSERT_TRUE(play.until([&] { return play.world().sceneName() == "Stage01"; }, 2.0));
    play.frames(2);
    EXPECT_TRUE(cardShown(play));
}

}  // namespace
