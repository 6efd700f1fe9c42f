// The real binary, run the way players and CI run it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/app/AppOptions.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "support/GameRun.hpp"
#include "support/TestWorld.hpp"

using testing_support::fixture;
using testing_support::tempDir;

// Runs the binary through the shell with its output dropped, so only the exit code can be checked.
// The shell splits args, so paths in it must hold no spaces. The result is -1 when the process did
// not exit normally, for example after a signal, and no test expects that value.
static int run(const std::string& args) {
    std::string cmd = testing_support::gameBinary() + " " + args + " >/dev/null 2>&1";
    int rc = std::system(testing_support::memoryCapped(cmd).c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(App, HeadlessRunWritesTheDump) {
    auto dir = tempDir("app");
    auto dump = dir / "out.json";
    ASSERT_EQ(
        run("--assets " + fixture("smoke").string() + " --scene Smoke --headless --frames 10 --fixed-dt 0.01 --seed 3" +
            " --data-dir " + dir.string() + " --dump " + dump.string()),
        0);
    std::ifstream in(dump);
    auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["frame"], 10);
    // 10 frames of 0.01 s. The sum of ten such steps is not exactly 0.1 in binary, hence the
    // tolerance.
    EXPECT_NEAR(j["time"].get<double>(), 0.1, 1e-9);
    EXPECT_EQ(j["scene"], "Smoke");
    EXPECT_EQ(j["shared"]["AppManager.STA_lfeCnt"], 0);
    EXPECT_TRUE(j["shared"].contains("UI_TextManager.presScre"));
    EXPECT_TRUE(j["prefs"].is_object());
    ASSERT_EQ(j["objects"].size(), 3u);
    EXPECT_EQ(j["objects"][2]["id"], "child");
    EXPECT_EQ(j["objects"][2]["position"], nlohmann::json::array({3.0, 1.0, 0.0}));
}

TEST(App, BadStartsExitNonZero) {
    auto dir = tempDir("app");
    std::ofstream(dir / "bad-input.txt") << "1 jump q\n";
    std::ofstream(dir / "config.json") << R"({"adGameId": "12"})";
    std::string base = " --headless --frames 1 --assets " + fixture("smoke").string();
    EXPECT_EQ(run(base + " --scene ../Smoke --data-dir " + dir.string()), 1);
    // A data folder of its own keeps the malformed config.json out of this run, which leaves the
    // script as the reason for exit code 1.
    EXPECT_EQ(run(base + " --scene Smoke --input " + (dir / "bad-input.txt").string() + " --data-dir " +
                  (dir / "x").string()),
              1);
    EXPECT_EQ(run(base + " --scene Smoke --data-dir " + dir.string()), 1);  // malformed config
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so callers notice
// it by size or content.
static std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(App, HeadlessScreenshotIsAPngOfTheWholeFrame) {
    auto dir = tempDir("app");
    auto shot = dir / "s.png";
    ASSERT_EQ(run("--assets " + fixture("render").string() + " --scene Render --headless --frames 30 --fixed-dt 0.01" +
                  " --data-dir " + dir.string() + " --screenshot " + shot.string()),
              0);
    std::string png = readAll(shot);
    // A PNG starts with 8 signature bytes, then 8 for the first chunk's length and type, then
    // width and height at 16 and 20. The reads below reach index 23.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto be32 = [&](std::size_t at) {
        // The casts matter where char is signed. 720 is stored as 00 00 02 D0, giving 2 * 256 +
        // 208; without a cast D0 would count as -48 and its sign bits would cover the rest.
        return (unsigned char)png[at] << 24 | (unsigned char)png[at + 1] << 16 | (unsigned char)png[at + 2] << 8 |
               (unsigned char)png[at + 3];
    };
    EXPECT_EQ(be32(16), 1280u);
    EXPECT_EQ(be32(20), 720u);
    // The folders on this path do not exist yet, so the run has to create them before it writes
    // the picture.
    EXPECT_EQ(run("--assets " + fixture("render").string() + " --scene Render --headless --frames 1 --data-dir " +
                  dir.string() + " --screenshot " + (dir / "missing-folder/deeper/s.png").string()),
              0);
    EXPECT_TRUE(std::filesystem::exists(dir / "missing-folder/deeper/s.png"));
}

TEST(App, ARecordedRunReplaysToTheSameDump) {
    auto dir = tempDir("app");
    // Key events and button events on an element id, all before frame 12, so the run reaches each
    // of them.
    std::ofstream(dir / "played.txt") << "3 down q\n5 press #up\n6 release #up\n8 up q\n9 click #up\n";
    std::string base = " --assets " + fixture("render").string() + " --scene Render --headless --frames 12" +
                       " --fixed-dt 0.01 --seed 5 --data-dir " + dir.string();
    ASSERT_EQ(run(base + " --input " + (dir / "played.txt").string() + " --record " + (dir / "rec.txt").string() +
                  " --dump " + (dir / "first.json").string()),
              0);
    std::string recorded = readAll(dir / "rec.txt");
    EXPECT_NE(recorded.find("rotorstorm --scene Render --seed 5 --fixed-dt"), std::string::npos) << recorded;
    // The events must come back in the same order and spelling, with nothing in between.
    EXPECT_NE(recorded.find("3 down q\n5 press #up\n6 release #up\n8 up q\n9 click #up\n"), std::string::npos)
        << recorded;
    // The recording goes back in as it was written, header included, so the script reader has to
    // accept the header too.
    ASSERT_EQ(run(base + " --input " + (dir / "rec.txt").string() + " --dump " + (dir / "again.json").string()), 0);
    // Compares parsed values, so the layout of the two files does not count.
    EXPECT_EQ(nlohmann::json::parse(readAll(dir / "first.json")), nlohmann::json::parse(readAll(dir / "again.json")));
}

// Starts the game cannot make sense of: a clear message and exit 1, never a
// crash (a crash or a hang would not exit 1).
TEST(App, HostileStartsAreClearErrors) {
    auto dir = tempDir("app");
    // Well-formed JSON apart from its depth, so nesting is the only ground for refusing it. The
    // text before it takes 12 columns, so the reported column 76 is the 64th bracket.
    std::string deep = std::string(60000, '[') + std::string(60000, ']');
    std::filesystem::create_directories(dir / "mod/scenes");
    std::ofstream(dir / "mod/scenes/Deep.json") << R"({"objects": )" << deep << "}";
    std::filesystem::create_directories(dir / "deep-config");
    std::ofstream(dir / "deep-config/config.json") << R"({"adGameId": )" << deep << "}";
    std::filesystem::create_directories(dir / "big-config");
    // The largest double is about 1.8e308, so this number is valid JSON that the type cannot hold.
    std::ofstream(dir / "big-config/config.json") << R"({"adGameId": 1e309})";
    struct Case {
        std::vector<std::string> args;
        std::string dataDir, said;
    } cases[] = {
        {{"--check", "--assets", "/nonexistent"}, "", "--assets /nonexistent: no such folder"},
        {{"--scene", "Smoke", "--assets", "/nonexistent"}, "", "--assets /nonexistent: no such folder"},
        {{"--check", "--assets", (dir / "mod").string()},
         "",
         "mod/scenes/Deep.json: line 1, column 76: nested too deep"},
        {{"--assets", fixture("smoke").string(), "--scene", "Smoke", "--frames", "1"},
         "deep-config",
         "nested too deep"},
        {{"--assets", fixture("smoke").string(), "--scene", "Smoke", "--frames", "1"},
         "big-config",
         "number 1e309 is beyond the range of a double"},
    };
    for (const Case& c : cases) {
        // Only the two config cases name a data folder; the others pass an empty path.
        auto run = testing_support::runGame(c.args, c.dataDir.empty() ? std::filesystem::path() : dir / c.dataDir);
        EXPECT_EQ(run.exitCode, 1) << c.args[0] << " " << c.dataDir << "\n" << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << c.said << "\n got: " << run.output;
    }
}

// A frame time of 0 stops game time, a negative or NaN one breaks it: a usage error.
TEST(App, AFixedFrameTimeMustBeAPositiveNumber) {
    // The standard number parsers accept "nan" and "inf", so a successful parse is not enough and
    // the value itself has to be checked.
    for (const char* dt : {"0", "-0.01", "nan", "inf", "-inf"}) {
        auto run = testing_support::runGame(
            {"--assets", fixture("smoke").string(), "--scene", "Smoke", "--frames", "2", "--fixed-dt", dt});
        // Usage errors exit with 2, unlike the starts above, which fail with 1 over the contents
        // of a file or folder.
        EXPECT_EQ(run.exitCode, 2) << dt << "\n" << run.output;
        EXPECT_NE(run.output.find(": expected a positive number of seconds"), std::string::npos) << dt << run.output;
        EXPECT_NE(run.output.find("--fixed-dt"), std::string::npos) << "the usage follows";
        EXPECT_TRUE(run.dump.is_null()) << dt << ": refused before running";
    }
}

// Scripts too large, endless, or bad on every line: a short, clear report,
// each part of it printable, and no run.
TEST(App, HostileInputScriptsAreShortClearErrors) {
    auto dir = tempDir("app");
    {
        // Both streams close at the end of this block, so the files are complete before the game
        // reads them.
        std::ofstream bad(dir / "bad.txt");
        bad << "1 down \x1b]0;owned\x07\n2 \x1b[2Jjump q\n";
        // With the two lines above, 200002 lines are bad. The report names the first 20 and counts
        // the rest: 200002 - 20 = 199982.
        for (int i = 0; i < 200000; ++i) bad << i << " jump q\n";
        std::ofstream big(dir / "big.txt");
        std::string line = "1 down space\n";
        // Writes another 13-byte line as long as the total is not above the limit, so the file
        // ends just over it.
        for (std::size_t n = 0; n <= platform::ScriptedInput::MAX_BYTES; n += line.size()) big << line;
    }
    struct Case {
        std::string file;
        std::vector<std::string> said;
    } cases[] = {
        {"/dev/zero", {"/dev/zero: is not a regular file"}},
        {(dir / "big.txt").string(), {"big.txt: is too large ("}},
        {(dir / "bad.txt").string(),
         {"bad.txt: line 1: unknown key \"\\x1b]0;owned\\x07\"", "line 2: unknown event \"\\x1b[2Jjump\"",
          "line 20: unknown event \"jump\"", "and 199982 more bad lines"}},
    };
    for (const Case& c : cases) {
        auto run = testing_support::runGame(
            {"--assets", fixture("smoke").string(), "--scene", "Smoke", "--frames", "2", "--input", c.file});
        EXPECT_EQ(run.exitCode, 1) << c.file << "\n" << run.output.substr(0, 2000);
        // Control bytes are expected as visible text: "\\x1b" is a backslash, an x and two digits.
        for (const std::string& said : c.said)
            EXPECT_NE(run.output.find(said), std::string::npos) << said << "\n got: " << run.output.substr(0, 2000);
        EXPECT_LT(run.output.size(), 4000u) << c.file;
        EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << c.file << ": a control byte reached the terminal";
        EXPECT_EQ(run.output.find("line 21:"), std::string::npos) << c.file;
    }
}

TEST(App, TheRecordingHoldsTheExactFrameTime) {
    auto dir = tempDir("app");
    auto run =
        testing_support::runGame({"--assets", fixture("smoke").string(), "--scene", "Smoke", "--frames", "2",
                                  "--fixed-dt", "0.0041666666666666666", "--record", (dir / "rec.txt").string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string header = readAll(dir / "rec.txt");
    auto at = header.find("--fixed-dt ");
    ASSERT_NE(at, std::string::npos) << header;
    // Skips the 11 characters of "--fixed-dt " and lets stod stop at the end of the number. The
    // comparison is exact on purpose: a recording rounded to, say, 0.00416667 would replay with
    // another frame time.
    EXPECT_EQ(std::stod(header.substr(at + 11)), 1.0 / 240.0) << header;
}

TEST(App, AnInputLineOnAnIdTheSceneLacksIsToldOnceByLine) {
    auto dir = tempDir("app");
    std::ofstream(dir / "in.txt") << "# clicks\n3 click #ghost\n5 click #ghost\n";
    auto run = testing_support::runGame({"--assets", fixture("smoke").string(), "--scene", "Smoke", "--frames", "8",
                                         "--input", (dir / "in.txt").string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("in.txt: line 2: no button or slider \"#ghost\" in scene \"Smoke\""), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("line 3"), std::string::npos) << run.output;
}

TEST(App, DataGoesWhereTheXdgRulesSay) {
    // An absolute XDG_DATA_HOME wins. A relative, empty or unset one falls back to .local/share
    // under HOME.
    struct Case {
        const char *xdg, *home;
        std::string expected;
    } cases[] = {
        {"/x/data", "/home/ann", "/x/data/rotorstorm"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/rotorstorm"},
        {"", "/home/ann", "/home/ann/.local/share/rotorstorm"},
        {nullptr, "/home/ann", "/home/ann/.local/share/rotorstorm"},
    };
    // Copied into strings before the loop, because setenv may invalidate the pointers getenv
    // returned. The environment belongs to the whole process, so later tests would see what is
    // left here.
    std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const Case& c : cases) {
        if (c.xdg)
            ::setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(platform::dataDirectory({}), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    // No HOME: the account's home, and the player is told where data goes.
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    testing::internal::CaptureStderr();
    auto dir = platform::dataDirectory({});
    // Ends the capture, so the failure messages of the checks below reach the terminal again.
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(dir.is_absolute()) << dir;
    EXPECT_NE(said.find("HOME is not set; player data goes to " + dir.string()), std::string::npos) << said;
    ::setenv("HOME", oldHome.c_str(), 1);
    // The variable is unset at this point, so one that was not set before the test stays that way.
    if (!oldXdg.empty()) ::setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
}
