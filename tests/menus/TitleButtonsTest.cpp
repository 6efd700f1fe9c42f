#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>

#include "menus/LeaveApp.hpp"
#include "menus/RateButton.hpp"
#include "state/PrefKeys.hpp"
#include "support/TestWorld.hpp"

using testing_support::TestWorld;

namespace {

constexpr const char* TITLE = R"({"objects": [
    {"id": "rate", "components": [{"type": "RateButton", "Audio_Button": "click"}]},
    {"id": "quit", "components": [{"type": "LeaveApp"}]}]})";

menus::RateButton& rateButton(TestWorld& tw) { return *tw->findByFileId("rate")->get<menus::RateButton>(); }

// The rate button's x scale 0.7 s into the title (the top of a pulse) and 1.4 s in.
std::pair<float, float> pulseOnEntry(TestWorld& tw) {
    // Loading here lets a test enter the title twice in one world, with the prefs carried over.
    tw.loadJson(TITLE, "Tite_New");
    tw.runFor(0.7);
    float top = tw->findByFileId("rate")->localScale().x;
    tw.runFor(0.7);
    return {top, tw->findByFileId("rate")->localScale().x};
}

// Decodes once from left to right, so "%252e" gives "%2e" and not a dot. An escape cut short at
// the end is copied as it stands, and "%zz" makes std::stoi throw. Bytes above 127 come back
// whole, which the accented identifier needs.
std::string percentDecode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

TEST(RateButton, APressRemembersItClicksAndOpensTheStorePageOneSecondLater) {
    TestWorld tw({testing_support::fixture("menus")});
    tw.loadJson(TITLE);
    tw.run(1);
    rateButton(tw).buttonPress();
    EXPECT_EQ(tw.prefs.get(state::PLAY_COUNTER), 1);
    EXPECT_EQ(tw->findAllWithTag("Click").size(), 1u);
    // With the next 0.1 s this brackets the delay between 0.95 and 1.05 s.
    tw.runFor(0.95);
    EXPECT_TRUE(tw.system.opened.empty());
    tw.runFor(0.1);
    ASSERT_EQ(tw.system.opened.size(), 1u);
    EXPECT_EQ(tw.system.opened[0], "https://play.google.com/store/apps/details?id=com.rotorstorm.game");
}

TEST(RateButton, TwoPressesWithinASecondClickTwiceAndOpenThePageTwice) {
    TestWorld tw({testing_support::fixture("menus")});
    tw.loadJson(TITLE);
    tw.run(1);
    rateButton(tw).buttonPress();
    tw.runFor(0.5);
    rateButton(tw).buttonPress();
    EXPECT_EQ(tw->findAllWithTag("Click").size(), 2u);
    // 1.1 s after the first press but 0.6 s after the second, so one page is open; at 1.6 s both
    // are. A second press neither restarts nor replaces the first one's wait.
    tw.runFor(0.6);
    EXPECT_EQ(tw.system.opened.size(), 1u);
    tw.runFor(0.5);
    EXPECT_EQ(tw.system.opened.size(), 2u);
}

TEST(RateButton, WhileTimeIsStoppedThePageWaitsButTheClickPlays) {
    TestWorld tw({testing_support::fixture("menus")});
    tw.loadJson(TITLE);
    tw.run(1);
    tw->time().setTimeScale(0.f);
    rateButton(tw).buttonPress();
    EXPECT_EQ(tw->findAllWithTag("Click").size(), 1u);
    tw.runFor(5);
    EXPECT_TRUE(tw.system.opened.empty());
    tw->time().setTimeScale(1.f);
    tw.runFor(1.05);
    EXPECT_EQ(tw.system.opened.size(), 1u);
}

// Whatever the identifier holds, it stays inside the one query value.
TEST(RateButton, AHostilePackageIdCannotChangeSchemeHostOrPath) {
    const std::string hostile[] = {
        "x/../../evil",          "x?id=other&y=1",      "x#@evil.com/", "evil.com:443@x",
        "a b\r\nHost: evil.com", "javascript:alert(1)", "%2e%2e/x",     "\xc3\xa9t\xc3\xa9",
    };
    const std::string prefix = "https://play.google.com/store/apps/details?id=";
    for (const std::string& id : hostile) {
        // A new world for each identifier keeps the opened list at one entry, and the identifier
        // is set before the scene loads.
        TestWorld tw({testing_support::fixture("menus")});
        tw.config.packageId = id;
        tw.loadJson(TITLE);
        tw.run(1);
        // Opens the page at once, without the second's wait that follows buttonPress().
        rateButton(tw).Ratnow();
        ASSERT_EQ(tw.system.opened.size(), 1u) << id;
        const std::string& url = tw.system.opened[0];
        // rfind from position 0 can match only at the start, so this checks that the address
        // begins with the prefix.
        ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
        std::string value = url.substr(prefix.size());
        // Letters, digits and "-._~" may stand unescaped in a query value; "%" starts an escape. A
        // space must therefore arrive as "%20", since "+" fails here. The cast matters because
        // isalnum is undefined for negative char values.
        for (char c : value)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) ||
                        std::string("-._~%").find(c) != std::string::npos)
                << "raw '" << c << "' in " << url;
        // Decoding back to the input proves that characters were escaped, not dropped.
        EXPECT_EQ(percentDecode(value), id);
    }
}

TEST(RateButton, PulsesUntilTheFirstPressSeenOnALaterVisit) {
    TestWorld tw({testing_support::fixture("menus")});
    auto [top, back] = pulseOnEntry(tw);
    EXPECT_NEAR(top, 1.03f, 1e-4f);
    EXPECT_NEAR(back, 1.f, 1e-4f);
    // A press leaves the running pulse alone.
    rateButton(tw).buttonPress();
    // 2.1 s after entry, the top of the next pulse: tops come at 0.7 and 2.1, the rest size at
    // 1.4.
    tw.runFor(0.7);
    EXPECT_NEAR(tw->findByFileId("rate")->localScale().x, 1.03f, 1e-4f);
    tw.loadJson(R"({"objects": []})", "Stage01");
    tw.run(2);
    auto [laterTop, laterBack] = pulseOnEntry(tw);
    EXPECT_EQ(laterTop, 1.f);
    EXPECT_EQ(laterBack, 1.f);
}

// Any stored value but 0 counts as pressed.
TEST(RateButton, AStoredPressFromAnEarlierRunStopsThePulse) {
    for (int32_t stored : {1, 7, -1}) {
        TestWorld tw({testing_support::fixture("menus")});
        // Stored before the load, because a press made during a visit does not stop the pulse
        // already running.
        tw.prefs.set(state::PLAY_COUNTER, stored);
        EXPECT_EQ(pulseOnEntry(tw).first, 1.f) << stored;
    }
}

TEST(LeaveApp, LeaveQuitsTheApp) {
    TestWorld tw({testing_support::fixture("menus")});
    tw.loadJson(TITLE);
    tw.run(1);
    tw->findByFileId("quit")->get<menus::LeaveApp>()->leave();
    EXPECT_TRUE(tw.system.quitRequested());
}
