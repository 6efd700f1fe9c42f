// The one rule for a player's name, which the settings, the local board and
// the online server all keep to.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.hpp"
#include "platform/settings/PlayerName.hpp"
#include "platform/settings/PlayerSettings.hpp"
#include "platform/settings/Prefs.hpp"
#include "support/TestWorld.hpp"

using namespace platform;

namespace {

TEST(PlayerName, NamesAreCleanedOnEntry) {
    std::string e30;
    for (int i = 0; i < 30; ++i) e30 += "\xc3\xa9";  // é, two bytes each
    struct Case {
        std::string given, kept;
    } cases[] = {
        {"ann\tbob", "ann bob"},
        {"line\r\nbreak", "line  break"},
        {"\x1b[31mred", "[31mred"},
        {"c1\xc2\x85next", "c1 next"},   // U+0085, a line end too
        {"bad\xff\xfeutf8", "badutf8"},  // not UTF-8: dropped
        {"  padded  ", "padded"},
        {"\t\r\n", "Pilot"},
        {e30, e30.substr(0, 2 * PLAYER_NAME_CHARS)},  // cut between characters
    };
    for (const Case& c : cases) EXPECT_EQ(boardPlayerName(c.given), c.kept) << c.given;
    EXPECT_EQ(defaultPlayerName("a\tb"), "a b");
}

// What any version stored stays as it was: the prefs' names (16 printable
// ASCII characters) and the boards' (24 characters of UTF-8).
TEST(PlayerName, EveryNameAlreadyStoredPassesUnchanged) {
    for (const std::string stored :
         {"Ann \"Ace\" \\ Lee", "abcdefghijklmnop", "Jos\xc3\xa9", "\xe6\x9d\xb1\xe4\xba\xac",
          "x\xf0\x9f\x9a\x81",  // a helicopter, four bytes
          "123456789012345678901234"}) {
        EXPECT_EQ(cleanPlayerName(stored), stored) << stored;
        PlayerSettings s;
        s.setPlayerName(stored);
        EXPECT_EQ(s.playerName(), boardPlayerName(stored)) << "the settings and the board keep one name";
    }
}

// A name past ASCII and of the board's full length now goes in the prefs too:
// it reads back whole, so the next run's board row is named the same.
TEST(PlayerName, ALongNamePastAsciiReadsBackFromThePrefsWhole) {
    auto dir = testing_support::tempDir("name");
    std::string name = "Jos\xc3\xa9 \"\xe6\x9d\xb1\" \\ ";
    while (nameChars(name) < PLAYER_NAME_CHARS) name += "x";
    Log log(false);
    {
        Prefs prefs(dir / "prefs.txt");
        PlayerSettings s(prefs, log);
        s.setPlayerName(name + "cut");
        EXPECT_EQ(s.playerName(), name);
    }
    Prefs again(dir / "prefs.txt");
    EXPECT_EQ(again.text(PlayerSettings::NAME_KEY), name);
    EXPECT_EQ(PlayerSettings(again, log).playerName(), name);
    EXPECT_EQ(boardPlayerName(name), name);
    EXPECT_TRUE(log.lines().empty());
}

TEST(PlayerName, CharactersAreCountedCutAndTakenBackWhole) {
    struct Case {
        std::string name;
        std::size_t chars;
        std::string firstTwo, lessOne;
    } cases[] = {
        {"", 0, "", ""},
        {"ab", 2, "ab", "a"},
        {"Zo\xc3\xab", 3, "Zo", "Zo"},
        {"\xc3\xa9\xe6\x9d\xb1x", 3, "\xc3\xa9\xe6\x9d\xb1", "\xc3\xa9\xe6\x9d\xb1"},
        {"a\xf0\x9f\x9a\x81", 2, "a\xf0\x9f\x9a\x81", "a"},
        {"a\x80", 2, "a\x80", "a"},  // a stray byte counts, and goes, as one
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nameChars(c.name), c.chars) << c.name;
        EXPECT_EQ(namePrefix(c.name, 2), c.firstTwo) << c.name;
        std::string less = c.name;
        dropLastChar(less);
        EXPECT_EQ(less, c.lessOne) << c.name;
    }
}

}  // namespace
