// The real binary, run the way players and CI run it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/TestWorld.hpp"

using testing_support::fixture;
using testing_support::tempDir;

// Starts the game program named by RS_BINARY through the shell and judges it from outside, by its
// exit code and by the files it leaves: a JSON dump, a PNG or a recorded input. Each test works in
// a folder from tempDir, which mostly serves as the data folder too. The helper returns -1 when
// the variable is unset or the process did not exit normally, so neither case can pass for an
// expected 0 or 1. Arguments reach the shell unquoted, so paths must not contain spaces.
static int run(const std::string& args) {
    const char* bin = std::getenv("RS_BINARY");
    if (!bin) return -1;
    std::string cmd = std::string(bin) + " " + args + " >/dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(App, HeadlessRunWritesTheDump) {
    auto dir = tempDir("app");
    auto dump = dir / "out.json";
    ASSERT_EQ(run("--assets " + fixture("smoke").string() + " --scene Smoke --headless --frames 10 --fixed-dt 0.01 --seed 3" +
                  " --data-dir " + dir.string() + " --dump " + dump.string()),
              0);
    std::ifstream in(dump);
    auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["frame"], 10);
    // Ten steps of 0.01 s make 0.1 s; the tolerance is there because 0.01 has no exact binary
    // form.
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
    // The data folder here is dir/x, which does not hold the malformed config.json written above,
    // so the exit code 1 must come from the input file.
    EXPECT_EQ(run(base + " --scene Smoke --input " + (dir / "bad-input.txt").string() + " --data-dir " + (dir / "x").string()), 1);
    EXPECT_EQ(run(base + " --scene Smoke --data-dir " + dir.string()), 1);  // malformed config
}

static std::string readAll(const std::filesystem::path& p) {
    // Binary mode keeps the bytes as they are on disk, which the PNG offsets below rely on.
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
    // Width and height fill bytes 16 to 23 of a PNG, so the fixed offsets read below need at least
    // 24 bytes.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto be32 = [&](std::size_t at) {
        // The casts stop bytes of 128 and up from turning negative where char is signed. The
        // height 720 is stored as 0, 0, 2, 208: 2 << 8 is 512, plus 208 gives 720.
        return (unsigned char)png[at] << 24 | (unsigned char)png[at + 1] << 16 | (unsigned char)png[at + 2] << 8 |
               (unsigned char)png[at + 3];
    };
    EXPECT_EQ(be32(16), 1280u);
    EXPECT_EQ(be32(20), 720u);
    // Two levels of the target folder do not exist yet, so the program has to create them before
    // it can write the picture.
    EXPECT_EQ(run("--assets " + fixture("render").string() + " --scene Render --headless --frames 1 --data-dir " +
                  dir.string() + " --screenshot " + (dir / "missing-folder/deeper/s.png").string()),
              0);
    EXPECT_TRUE(std::filesystem::exists(dir / "missing-folder/deeper/s.png"));
}

TEST(App, ARecordedSessionReplaysToTheSameDump) {
    auto dir = tempDir("app");
    std::ofstream(dir / "played.txt") << "3 down q\n5 press #up\n6 release #up\n8 up q\n9 click #up\n";
    std::string base = " --assets " + fixture("render").string() + " --scene Render --headless --frames 12" +
                       " --fixed-dt 0.01 --seed 5 --data-dir " + dir.string();
    ASSERT_EQ(run(base + " --input " + (dir / "played.txt").string() + " --record " + (dir / "rec.txt").string() +
                  " --dump " + (dir / "first.json").string()),
              0);
    std::string recorded = readAll(dir / "rec.txt");
    EXPECT_NE(recorded.find("rotorstorm --scene Render --seed 5 --fixed-dt"), std::string::npos) << recorded;
    // Each event must be recorded under the frame it was played on, or the replay would act at
    // other moments.
    EXPECT_NE(recorded.find("3 down q\n5 press #up\n6 release #up\n8 up q\n9 click #up\n"), std::string::npos) << recorded;
    // The replay shares scene, seed, step and frame count through base; only the input file
    // differs, so a different dump points to the recording.
    ASSERT_EQ(run(base + " --input " + (dir / "rec.txt").string() + " --dump " + (dir / "again.json").string()), 0);
    EXPECT_EQ(nlohmann::json::parse(readAll(dir / "first.json")), nlohmann::json::parse(readAll(dir / "again.json")));
}
