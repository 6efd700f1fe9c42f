#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/settings/Prefs.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::tempDir;
namespace fs = std::filesystem;

static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

static bool leftTempFile(const fs::path& dir) {
    for (auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("prefs.txt.tmp", 0) == 0) return true;
    return false;
}

TEST(Prefs, RoundTripAndUnwrittenKeysReadZero) {
    auto dir = tempDir("prefs");
    {
        Prefs p(dir / "prefs.txt");
        EXPECT_EQ(p.get("TopScore"), 0);
        p.set("TopScore", 1234);
        p.set("Mus_Status", 1);
        p.set("Neg", -7);
        p.set("Max", INT32_MAX);
        p.set("bad key", 3);
        p.set("end", 3);  // would read back as the end line
    }
    Prefs again(dir / "prefs.txt");
    EXPECT_EQ(again.get("TopScore"), 1234);
    EXPECT_EQ(again.get("Mus_Status"), 1);
    EXPECT_EQ(again.get("Neg"), -7);
    EXPECT_EQ(again.get("Max"), INT32_MAX);
    EXPECT_EQ(again.get("PlayCounter"), 0);
    EXPECT_EQ(again.all().size(), 4u);
    EXPECT_FALSE(leftTempFile(dir));
    EXPECT_FALSE(fs::exists(dir / "prefs.txt.unreadable"));
}

TEST(Prefs, AnUnreadableFileIsSetAsideAndPlayStartsFromZeros) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"zero-filled", std::string(64, '\0')},
        {"header cut", std::string(Prefs::HEADER).substr(0, 8)},
        {"newer format", "rotorstorm-prefs 3\nTopScore 5\nend 1\n"},
    };
    for (const Case& c : cases) {
        auto dir = tempDir("prefs");
        std::ofstream(dir / "prefs.txt", std::ios::binary) << c.bytes;
        Prefs p(dir / "prefs.txt");
        EXPECT_EQ(p.get("TopScore"), 0) << c.what;
        EXPECT_EQ(read(dir / "prefs.txt.unreadable"), c.bytes) << c.what << ": the old file is kept";
        p.set("TopScore", 9);
        p.flush();
        EXPECT_EQ(Prefs(dir / "prefs.txt").get("TopScore"), 9) << c.what;
    }
}

// A bad line costs its own key only; the file as it was is kept aside
// whenever anything in it was not read.
TEST(Prefs, ReadLineByLine) {
    const std::string H = Prefs::HEADER, OLD = Prefs::OLD_HEADER;
    struct Case {
        const char* what;
        std::string bytes;
        int32_t topScore, music;
        bool setAside;
    };
    const Case cases[] = {
        {"CRLF line ends", H + "\r\nTopScore 1234\r\nMus_Status 1\r\nend 2\r\n", 1234, 1, false},
        {"old file without an end line", OLD + "\nTopScore 1234\nMus_Status 1\n", 1234, 1, false},
        {"one number out of range", H + "\nMus_Status 99999999999\nTopScore 1234\nend 2\n", 1234, 0, true},
        {"one line that is not a number", H + "\nTopScore 1234\nMus_Status on\nend 2\n", 1234, 0, true},
        {"a line of garbage", H + "\nTopScore 1234\n\x01\x02\x03\nMus_Status 1\nend 2\n", 1234, 1, true},
        // "TopScore 1234" cut after two digits must not become a best score of 12.
        {"cut inside the last line", H + "\nMus_Status 1\nTopScore 12", 0, 1, true},
        {"cut after a whole line", H + "\nMus_Status 1\nTopScore 1234\n", 1234, 1, true},
        {"end line miscounts", H + "\nTopScore 1234\nend 2\n", 1234, 0, true},
    };
    for (const Case& c : cases) {
        auto dir = tempDir("prefs");
        std::ofstream(dir / "prefs.txt", std::ios::binary) << c.bytes;
        {
            Prefs p(dir / "prefs.txt");
            EXPECT_EQ(p.get("TopScore"), c.topScore) << c.what;
            EXPECT_EQ(p.get("Mus_Status"), c.music) << c.what;
        }
        EXPECT_EQ(fs::exists(dir / "prefs.txt.unreadable"), c.setAside) << c.what;
        if (c.setAside) {
            EXPECT_EQ(read(dir / "prefs.txt.unreadable"), c.bytes) << c.what;
        }
        // What was kept is in the file now, whole.
        Prefs again(dir / "prefs.txt");
        EXPECT_EQ(again.get("TopScore"), c.topScore) << c.what;
        EXPECT_FALSE(fs::exists(dir / "prefs.txt.unreadable.2")) << c.what;
    }
}

TEST(Prefs, EverySetAsideCopyIsKept) {
    auto dir = tempDir("prefs");
    for (const char* bytes : {"first\n", "second\n", "third\n"}) {
        std::ofstream(dir / "prefs.txt", std::ios::binary) << bytes;
        Prefs p(dir / "prefs.txt");
    }
    EXPECT_EQ(read(dir / "prefs.txt.unreadable"), "first\n");
    EXPECT_EQ(read(dir / "prefs.txt.unreadable.2"), "second\n");
    EXPECT_EQ(read(dir / "prefs.txt.unreadable.3"), "third\n");
}

TEST(Prefs, OnlyARegularFileIsRead) {
    auto dir = tempDir("prefs");
    ASSERT_EQ(::mkfifo((dir / "prefs.txt").c_str(), 0644), 0);
    ::alarm(20);  // a FIFO used to block the start forever
    Prefs p(dir / "prefs.txt");
    ::alarm(0);
    EXPECT_EQ(p.get("TopScore"), 0);
    p.set("TopScore", 5);
    p.flush();
    EXPECT_TRUE(fs::is_regular_file(dir / "prefs.txt"));
    EXPECT_EQ(Prefs(dir / "prefs.txt").get("TopScore"), 5);
}

TEST(Prefs, AnInterruptedWriteLeavesTheOldFile) {
    auto dir = tempDir("prefs");
    Prefs p(dir / "prefs.txt");
    p.set("TopScore", 100);
    p.flush();
    // A crash after the temp file was written but before the rename.
    std::ofstream(dir / ("prefs.txt.tmp." + std::to_string(::getpid() + 1) + ".0")) << "rotorstorm-pr";
    EXPECT_EQ(Prefs(dir / "prefs.txt").get("TopScore"), 100);
    p.set("TopScore", 200);
    p.flush();
    EXPECT_EQ(Prefs(dir / "prefs.txt").get("TopScore"), 200);
    EXPECT_FALSE(leftTempFile(dir)) << "the next write sweeps up what a killed writer left";
}

// Two stores on one file, as two copies of the game on one data folder: each
// read the file at its start and writes after the other.
TEST(Prefs, TwoStoresOnOneFileKeepTheHighestScoreAndEachOnesOwnChanges) {
    auto dir = tempDir("prefs");
    { Prefs(dir / "prefs.txt").set("TopScore", 42); }
    Prefs first(dir / "prefs.txt"), second(dir / "prefs.txt");
    first.raise("TopScore", 50);
    first.set("Mus_Status", 1);
    first.flush();
    second.raise("TopScore", 45);  // higher than what it read, lower than the other's
    second.set("PlayCounter", 1);
    second.raise("TopScore", 44);  // lower: no change
    second.flush();
    Prefs after(dir / "prefs.txt");
    EXPECT_EQ(after.get("TopScore"), 50);
    EXPECT_EQ(after.get("Mus_Status"), 1) << "the second store never set it: the first one's value stays";
    EXPECT_EQ(after.get("PlayCounter"), 1);
    EXPECT_EQ(second.get("TopScore"), 45) << "each store shows what it was given";
}

// The player keeps the file elsewhere and links to it: the link stays a link
// and the linked file gets the values.
TEST(Prefs, ASymlinkedFileIsWrittenThrough) {
    auto dir = tempDir("prefs");
    fs::create_directories(dir / "elsewhere");
    fs::create_symlink("elsewhere/mine.txt", dir / "prefs.txt");
    {
        Prefs p(dir / "prefs.txt");
        p.set("TopScore", 7);
    }
    EXPECT_TRUE(fs::is_symlink(dir / "prefs.txt"));
    EXPECT_EQ(Prefs(dir / "elsewhere" / "mine.txt").get("TopScore"), 7);
    {
        Prefs p(dir / "prefs.txt");
        p.raise("TopScore", 9);
    }
    EXPECT_TRUE(fs::is_symlink(dir / "prefs.txt"));
    EXPECT_EQ(Prefs(dir / "elsewhere" / "mine.txt").get("TopScore"), 9);
}

// A folder that takes no file (the name taken by a folder, or a disk that is
// full): said once, nothing left behind, and the values stay in memory.
TEST(Prefs, FailedWritesAreToldOnceAndLeaveNoTempFile) {
    struct Case {
        const char* what;
        bool full;
    };
    for (const Case& c : {Case{"the file's name is a folder", false}, Case{"the disk is full", true}}) {
        auto dir = tempDir("prefs");
        auto problems = std::make_shared<SaveProblems>();
        Prefs p(dir / "prefs.txt", problems);
        if (!c.full) fs::create_directories(dir / "prefs.txt" / "inside");
        rlimit before{};
        ::getrlimit(RLIMIT_FSIZE, &before);
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (c.full) {
            // A file larger than the limit, while what the test captures stays under it.
            for (int i = 0; i < 400; ++i) p.set("Key" + std::to_string(i), i);
            p.flush();
            rlimit tiny = before;
            tiny.rlim_cur = 2048;
            ::setrlimit(RLIMIT_FSIZE, &tiny);
        }
        testing::internal::CaptureStderr();
        for (int32_t v = 1; v <= 17; ++v) {
            p.set("TopScore", v);
            p.flush();  // each one a write of its own
        }
        std::string said = testing::internal::GetCapturedStderr();
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_EQ(p.get("TopScore"), 17) << c.what;
        EXPECT_EQ(problems->failures(), 17u) << c.what;
        EXPECT_EQ(Prefs(dir / "prefs.txt").get("TopScore"), 0) << c.what << ": nothing half-written";
        std::string expected = "cannot save in " + dir.string() + ": ";
        EXPECT_EQ(said.find(expected), 0u) << c.what << ": " << said;
        EXPECT_EQ(said.find(expected, 1), std::string::npos) << c.what << ": said more than once: " << said;
        EXPECT_FALSE(leftTempFile(dir)) << c.what;
        ASSERT_TRUE(problems->overlay()) << c.what;
        EXPECT_EQ(problems->overlay()->title, "CANNOT SAVE") << c.what;
    }
}
