#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

#include "platform/services/AppConfig.hpp"
#include "platform/services/HouseAds.hpp"
#include "platform/services/RecordingServices.hpp"
#include "platform/services/System.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::tempDir;

TEST(HouseAds, ReadyOnlyWhenEnabledAndInitialised) {
    HouseAds off(false);
    off.initialise("1234567");
    EXPECT_FALSE(off.isReady());
    // Showing an ad that is not ready leaves no overlay, so there is nothing for the player to
    // close.
    off.show();
    EXPECT_FALSE(off.overlay());

    HouseAds on(true);
    EXPECT_FALSE(on.isReady());
    on.initialise("1234567");
    on.initialise("1234567");  // again: no harm
    EXPECT_TRUE(on.isReady());
    on.show();
    ASSERT_TRUE(on.overlay());
    on.closeOverlay();
    EXPECT_FALSE(on.overlay());
}

// The address is judged as given, without trimming: a leading space fails, as does a space or line
// end further on. The scheme alone, with no host, fails too.
TEST(SafeUrls, OnlyPlainHttpsAddressesOpen) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=com.rotorstorm.game", true},
        {"http://play.google.com/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://host/a b", false},
        {"https://host/\n", false},
        {" https://host/", false},
    };
    for (auto& c : cases) EXPECT_EQ(isSafeHttpsUrl(c.url), c.ok) << c.url;
}

// The identifier is full of characters that have a meaning in an address. Left as they are, its
// "&id=evil" would add a second id parameter.
TEST(AppConfig, StorePageCannotBeRedirectedByTheIdentifier) {
    AppConfig cfg;
    cfg.packageId = "x&id=evil/../../#@attacker.com/?";
    std::string url = cfg.storePageUrl();
    EXPECT_EQ(url.rfind("https://play.google.com/store/apps/details?id=", 0), 0u);
    // The search starts just past the fixed part, which has a slash and a question mark of its
    // own, so it can find only what came from the identifier.
    EXPECT_EQ(url.find_first_of("&#/?@", std::string("https://play.google.com/store/apps/details?id=").size()),
              std::string::npos);
}

TEST(AppConfig, MalformedValuesAreErrorsNamingFileAndKey) {
    auto dir = tempDir("config");
    std::ofstream(dir / "config.json") << R"({"adGameId": "12345", "storeHost": "evil.com/path", "packageId": "",
                                             "adsEnabled": "yes", "colour": 1})";
    LoadErrors errors;
    AppConfig cfg = AppConfig::load({dir / "config.json"}, errors);
    // One error for each key: an id of five digits, a host with a path, an empty package, a text
    // where a yes or no value belongs, and a key that is not known.
    ASSERT_EQ(errors.size(), 5u) << describe(errors);
    EXPECT_EQ(errors[0].path, "/adGameId");
    EXPECT_NE(errors[0].str().find("config.json"), std::string::npos);
    EXPECT_EQ(cfg.adGameId, "0000000");  // the bad value did not land

    std::ofstream(dir / "good.json") << R"({"adGameId": "3917204", "storeHost": "store.example.org"})";
    errors.clear();
    // Neither the bad file nor the absent one stops the load, and the values of the last file
    // land.
    cfg = AppConfig::load({dir / "config.json", dir / "missing.json", dir / "good.json"}, errors);
    EXPECT_EQ(cfg.adGameId, "3917204");
    EXPECT_EQ(cfg.storeHost, "store.example.org");
}

TEST(RecordingServices, SeeExactlyTheCallsMadeThroughTheInterfaces) {
    RecordingAds ads;
    RecordingGames games;
    RecordingSystem system;
    AdService& a = ads;
    GamesService& g = games;
    System& s = system;
    a.initialise("1234567");
    a.initialise("1234567");
    a.show();
    g.configure();
    g.initialise();
    g.activate();
    // Set on the recorder itself: the sign-in then answers false, while the two reports after it
    // still answer true.
    games.signInSucceeds = false;
    std::vector<bool> answers;
    g.signIn([&](bool ok) { answers.push_back(ok); });
    g.reportScore(-5, "board", [&](bool ok) { answers.push_back(ok); });
    g.reportScore(INT64_MAX, "board", [&](bool ok) { answers.push_back(ok); });
    g.showLeaderboard();
    EXPECT_FALSE(s.openUrl("http://example.com"));
    EXPECT_TRUE(s.openUrl("https://example.com/a"));
    s.quit();

    EXPECT_EQ(ads.initialised, (std::vector<std::string>{"1234567", "1234567"}));
    EXPECT_EQ(ads.shown, 1);
    // Reports and leaderboard showings are recorded in fields of their own and do not appear among
    // these calls.
    EXPECT_EQ(games.calls, (std::vector<std::string>{"configure", "initialise", "activate", "signIn"}));
    EXPECT_FALSE(g.isSignedIn());
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));
    ASSERT_EQ(games.reports.size(), 2u);
    EXPECT_EQ(games.reports[0].score, -5);
    EXPECT_EQ(games.reports[1].score, INT64_MAX);
    EXPECT_EQ(games.reports[1].leaderboard, "board");
    EXPECT_EQ(games.leaderboardShown, 1);
    EXPECT_EQ(system.opened, (std::vector<std::string>{"https://example.com/a"}));
    EXPECT_TRUE(s.quitRequested());
}
