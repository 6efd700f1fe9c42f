// The files a run is asked to write at its end (--dump, --stats, --record,
// --screenshot): a failure is said, naming the file, and makes the exit
// status 1; what stands at the path is never turned into something else.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/GameRun.hpp"
#include "support/TestWorld.hpp"

using testing_support::fixture;
using testing_support::tempDir;
namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(RunOutputs, AFailedWriteIsSaidAndExitsNonZero) {
    auto dir = tempDir("outputs");
    fs::create_directories(dir / "a-folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    struct Case {
        std::string option, path, said;
    } cases[] = {
        {"--stats", "/dev/full", "/dev/full: cannot be written: No space left on device"},
        {"--screenshot", "/dev/full", "/dev/full: screenshot not written: No space left on device"},
        {"--record", "/dev/full", "/dev/full: cannot be written: No space left on device"},
        {"--trace", "/dev/full", "/dev/full: cannot be written"},
        {"--record", (dir / "fifo").string(), "fifo: cannot be written: a pipe with no reader"},
        {"--stats", (dir / "a-folder").string(), "a-folder: cannot be written: is a folder"},
    };
    for (const Case& c : cases) {
        auto run = testing_support::runGame({"--assets", fixture("smoke").string(), "--scene", "Smoke", "--frames", "3",
                                             "--fixed-dt", "0.01", c.option, c.path});
        EXPECT_EQ(run.exitCode, 1) << c.option << " " << c.path << "\n" << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << c.said << "\n got: " << run.output;
        EXPECT_TRUE(run.dump.is_object()) << c.option << ": the other outputs are still written";
    }
    struct stat st {};
    ASSERT_EQ(::stat((dir / "fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO was replaced by a plain file";
    EXPECT_TRUE(fs::is_directory(dir / "a-folder"));
}

// A player's own link (say into a synced folder) keeps pointing at the file
// it names, and that file gets the text; a terminal or pipe is written into.
TEST(RunOutputs, ALinkIsWrittenThroughAndAPipeInPlace) {
    auto dir = tempDir("outputs");
    fs::create_directories(dir / "synced");
    std::ofstream(dir / "synced" / "old.txt") << "old";
    fs::create_symlink("synced/old.txt", dir / "rec.txt");
    fs::create_symlink("synced/new.json", dir / "stats.json");  // dangling until written
    auto run = testing_support::runGame({"--assets", fixture("smoke").string(), "--scene", "Smoke", "--frames", "3",
                                         "--fixed-dt", "0.01", "--record", (dir / "rec.txt").string(), "--stats",
                                         (dir / "stats.json").string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(fs::is_symlink(dir / "rec.txt"));
    EXPECT_TRUE(fs::is_symlink(dir / "stats.json"));
    EXPECT_EQ(readAll(dir / "synced" / "old.txt").rfind("# rotorstorm --scene Smoke", 0), 0u);
    EXPECT_NE(readAll(dir / "synced" / "new.json").find("\"frames\""), std::string::npos);

    // The dump into a pipe that something reads: the reader gets all of it.
    std::string cmd = testing_support::gameBinary() + " --headless --assets " + fixture("smoke").string() +
                      " --scene Smoke --frames 3 --fixed-dt 0.01 --data-dir " + (dir / "data").string() +
                      " --dump /dev/stdout 2>/dev/null | cat > " + (dir / "piped.json").string();
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string piped = readAll(dir / "piped.json");
    EXPECT_NE(piped.find("\"scene\": \"Smoke\""), std::string::npos) << piped.substr(0, 200);
}
