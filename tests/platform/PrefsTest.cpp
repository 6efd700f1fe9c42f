/*
 * Exercises the preference store against real files in temporary folders. Values are set through
 * one Prefs object and mostly read back through another opened on the same path, so the comparison
 * covers what reached the disk. Damage is staged by writing the file or its .tmp neighbour
 * directly.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "platform/services/Prefs.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::tempDir;
namespace fs = std::filesystem;

// Binary mode keeps the bytes exact, zeros included; a file that can't be opened gives an empty
// string.
static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Prefs, RoundTripAndUnwrittenKeysReadZero) {
    auto dir = tempDir("prefs");
    {
        // The block destroys this object before the path is opened again.
        Prefs p(dir / "prefs.txt");
        EXPECT_EQ(p.get("TopScore"), 0);
        p.set("TopScore", 1234);
        p.set("Mus_Status", 1);
        p.set("Neg", -7);
        p.set("Max", INT32_MAX);
    }
    Prefs again(dir / "prefs.txt");
    EXPECT_EQ(again.get("TopScore"), 1234);
    EXPECT_EQ(again.get("Mus_Status"), 1);
    EXPECT_EQ(again.get("Neg"), -7);
    EXPECT_EQ(again.get("Max"), INT32_MAX);
    EXPECT_EQ(again.get("PlayCounter"), 0);
    EXPECT_FALSE(fs::exists(dir / "prefs.txt.tmp"));
}

TEST(Prefs, AnUnreadableFileIsSetAsideAndPlayStartsFromZeros) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // "12x" must not pass as 12, and 99999999999 is beyond INT32_MAX (2147483647).
    const Case cases[] = {
        {"zero-filled", std::string(64, '\0')},
        {"truncated", std::string(Prefs::HEADER).substr(0, 8)},
        {"newer format", "rotorstorm-prefs 2\nTopScore 5\n"},
        {"bad number", std::string(Prefs::HEADER) + "\nTopScore 12x\n"},
        {"out of range", std::string(Prefs::HEADER) + "\nTopScore 99999999999\n"},
    };
    for (const Case& c : cases) {
        auto dir = tempDir("prefs");
        // The unnamed stream closes at the end of this statement, so the bytes are on disk before
        // Prefs opens the file.
        std::ofstream(dir / "prefs.txt", std::ios::binary) << c.bytes;
        Prefs p(dir / "prefs.txt");
        EXPECT_EQ(p.get("TopScore"), 0) << c.what;
        EXPECT_EQ(read(dir / "prefs.txt.unreadable"), c.bytes) << c.what << ": the old file is kept";
        p.set("TopScore", 9);
        EXPECT_EQ(Prefs(dir / "prefs.txt").get("TopScore"), 9) << c.what;
    }
}

TEST(Prefs, AnInterruptedWriteLeavesTheOldFile) {
    auto dir = tempDir("prefs");
    Prefs p(dir / "prefs.txt");
    p.set("TopScore", 100);
    // A crash after the temp file was written but before the rename.
    std::ofstream(dir / "prefs.txt.tmp") << "rotorstorm-pr";
    EXPECT_EQ(Prefs(dir / "prefs.txt").get("TopScore"), 100);
    // The leftover .tmp must not block the next write.
    p.set("TopScore", 200);
    EXPECT_EQ(Prefs(dir / "prefs.txt").get("TopScore"), 200);
}

TEST(Prefs, AFailedWriteKeepsTheValueInMemoryAndDoesNotThrow) {
    auto dir = tempDir("prefs");
    fs::create_directories(dir / "prefs.txt");  // a folder where the file should go
    Prefs p(dir / "prefs.txt");
    // An exception escaping from here would fail the test, so no separate check is needed.
    p.set("TopScore", 5);
    EXPECT_EQ(p.get("TopScore"), 5);
}
