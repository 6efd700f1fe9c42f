// Mod files made to cost gigabytes or never finish, dropped over the shipped
// ones with --assets: each is a clear error naming the file and the limit, in
// --check and when the shipped stage loads, inside a memory cap and in a few
// seconds; the ones met during play leave the scene running.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "support/GameRun.hpp"
#include "support/TestWorld.hpp"

using testing_support::tempDir;
namespace fs = std::filesystem;

namespace {

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A WAV header over `dataBytes` of silence.
std::string wav(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t dataBytes) {
    auto le = [](uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
        return s;
    };
    uint32_t frame = channels * bits / 8u;
    return "RIFF" + le(36 + dataBytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(channels, 2) + le(rate, 4) +
           le(rate * frame, 4) + le(frame, 2) + le(bits, 2) + "data" + le(dataBytes, 4) + std::string(dataBytes, '\0');
}

// A header whose data chunk says it holds 4 GB, over 1,000 bytes.
std::string wavSaying4Gb() {
    std::string w = wav(22050, 1, 16, 1000);
    w.replace(40, 4, std::string("\xae\x03\xff\xff", 4));
    return w;
}

std::string svg(const std::string& root, const std::string& body = R"(<rect width="10" height="10"/>)") {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" )" + root + ">" + body + "</svg>";
}

}  // namespace

TEST(ModBombs, EachFileIsRefusedNamingItsLimit) {
    struct Case {
        const char* what;
        std::string file, bytes, said;
    } cases[] = {
        {"a viewBox 40000 wide", "sprites/chopper.svg", svg(R"(viewBox="0 0 40000 40000")"),
         "sprites/chopper.svg is 40000 x 40000 pixels; at most 4096 a side"},
        {"a width in millimetres", "sprites/chopper.svg", svg(R"(width="9000mm" height="10mm")"),
         "sprites/chopper.svg is 34016 x 38 pixels; at most 4096 a side"},
        {"a hundred million dashes", "sprites/chopper.svg",
         svg(R"(width="256" height="128")",
             R"(<path d="M0,64 L100000,64" stroke="red" stroke-width="20" stroke-dasharray="0.001"/>)"),
         "dashes to draw; at most 100000"},
        {"the same, loosely quoted", "sprites/chopper.svg",
         svg(R"(width="256" height="128")",
             R"(<path d="M0,64 L100000,64" stroke="red" stroke-width="20" stroke-dasharray=!"0.001"/>)"),
         "dashes to draw; at most 100000"},
        {"a picture too large to read", "sprites/chopper.svg",
         svg(R"(width="64" height="64")", "<!--" + std::string(5u << 20, 'x') + "-->"), "is too large ("},
        {"80,000 shapes the size of the picture", "sprites/bg_coast_far.svg",
         svg(R"(width="1024" height="512")",
             [] {
                 std::string rects;
                 for (int i = 0; i < 80000; ++i) rects += R"(<rect width="1024" height="512" fill="#123456"/>)";
                 return rects;
             }()),
         "sprites/bg_coast_far.svg has 80000 shapes: drawing it at its own size would cost 8.39e+10 shape-pixels; at most 2e+09"},
        {"no size at all", "sprites/chopper.svg", svg(""), "has no size (a width and height, or a viewBox)"},
        {"music at 1 Hz", "sounds/music_title.wav", wav(1, 1, 8, 20000),
         "sounds/music_title.wav has a sample rate of 1 Hz; 8000 to 192000"},
        {"ten minutes of music", "sounds/music_title.wav", wav(8000, 1, 8, 5000000),
         "sounds/music_title.wav would take 105 MB once decoded; at most 64 MB"},
        {"a chunk larger than the file", "sounds/music_title.wav", wavSaying4Gb(),
         "sounds/music_title.wav is cut short: its \"data\" chunk says 4294902702 bytes, 1000 are there"},
        {"not a WAV", "sounds/music_title.wav", "RIFF....AVI LIST", "sounds/music_title.wav is not a WAV sound"},
    };
    for (const Case& c : cases) {
        auto dir = tempDir("bombs");
        write(dir / "mod" / c.file, c.bytes);
        for (const char* how : {"--check", "--scene"}) {
            std::vector<std::string> args{"--assets", (dir / "mod").string()};
            if (std::string(how) == "--check")
                args.push_back("--check");
            else
                args.insert(args.end(),
                            {"--scene", c.file.rfind("sounds", 0) == 0 ? "Tite_New" : "Stage01", "--frames", "2"});
            auto run = testing_support::runGame(args);
            EXPECT_EQ(run.exitCode, 1) << c.what << " " << how << "\n" << run.output.substr(0, 2000);
            EXPECT_NE(run.output.find(c.said), std::string::npos)
                << c.what << " " << how << ": " << c.said << "\n got: " << run.output.substr(0, 2000);
        }
    }
}

// The shipped puff made to leave a trail of puffs, spawned at once: without a
// limit the puffs double every frame until the memory is gone. (No dump: that
// of 20,000 objects would be most of the test's time.)
TEST(ModBombs, APrefabThatSpawnsItselfIsStoppedAndTheStagePlaysOn) {
    auto dir = tempDir("bombs");
    write(dir / "mod/prefabs/puff.json", R"({"components": [
        {"type": "SpriteView", "sprite": "puff", "size": [0.35, 0.35], "layer": 5, "order": -2},
        {"type": "TrailEffect", "Prf_TrailObject": "puff", "minSpnTme": 0, "maxSpnTme": 0}]})");
    std::string cmd = testing_support::gameBinary() + " --headless --assets " + (dir / "mod").string() +
                      " --scene Stage01 --autopilot --frames 30 --fixed-dt 0.01 --data-dir " + (dir / "data").string() +
                      " --stats " + (dir / "stats.json").string() + " >" + (dir / "out.txt").string() + " 2>&1";
    int rc = std::system(testing_support::memoryCapped(cmd).c_str());
    std::ifstream o(dir / "out.txt");
    std::string output((std::istreambuf_iterator<char>(o)), {});
    ASSERT_TRUE(WIFEXITED(rc)) << output.substr(0, 2000);
    EXPECT_EQ(WEXITSTATUS(rc), 0) << output.substr(0, 2000);
    std::ifstream st(dir / "stats.json");
    auto stats = nlohmann::json::parse(st, nullptr, false);
    ASSERT_TRUE(stats.is_object());
    EXPECT_EQ(stats["frames"], 30) << "every frame ran";
    EXPECT_NE(output.find("Couldn't spawn \"puff\": 2000 spawns this frame already"), std::string::npos)
        << output.substr(0, 2000);
    EXPECT_NE(output.find("Couldn't spawn \"puff\": 20000 objects live, at most 20000"), std::string::npos)
        << output.substr(0, 2000);
}

// A label of 300,000 characters is refused by the loader; one of 4,096 at a
// large size is not drawn; a font that is a folder or a dangling link is
// skipped. The scene is drawn all the same.
TEST(ModBombs, HugeTextsAndFontsThatAreNoFilesCostNothing) {
    auto dir = tempDir("bombs");
    fs::create_directories(dir / "mod/fonts/evil.ttf");
    fs::create_symlink("nowhere.ttf", dir / "mod/fonts/dangling.ttf");
    auto scene = [](std::size_t chars) {
        return R"({"objects": [
        {"id": "cam", "tag": "MainCamera", "components": [{"type": "Camera", "size": 5}]},
        {"id": "ui", "components": [{"type": "Canvas"}], "children": [
          {"id": "label", "components": [{"type": "RectTransform", "size": [1280, 720]},
                                         {"type": "TextLabel", "font": "evil", "fontSize": 48, "text": ")" +
               std::string(chars, 'W') + R"("}]}]}]})";
    };
    write(dir / "mod/scenes/Wordy.json", scene(300000));
    write(dir / "mod/scenes/Wide.json", scene(4096));
    auto check = testing_support::runGame({"--assets", (dir / "mod").string(), "--check"});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_NE(check.output.find(
                  "scenes/Wordy.json: /objects/1/children/0/components/1/text: a text of 300000 bytes; at most 4096"),
              std::string::npos)
        << check.output.substr(0, 2000);
    EXPECT_EQ(check.output.find("Wide.json"), std::string::npos) << check.output.substr(0, 2000);
    auto run = testing_support::runGame({"--assets", (dir / "mod").string(), "--scene", "Wide", "--frames", "3",
                                         "--screenshot", (dir / "shot.png").string()});
    EXPECT_EQ(run.exitCode, 0) << run.output.substr(0, 2000);
    EXPECT_TRUE(fs::exists(dir / "shot.png"));
    EXPECT_NE(run.output.find("a text of 4096 bytes at 48 pixels would be"), std::string::npos)
        << run.output.substr(0, 2000);
    EXPECT_NE(run.output.find("not drawn"), std::string::npos);
}

// A thousand shipped flyers at one spot: every pair overlaps. Past the cap on
// contacts the rest meet nothing, and the frames stay frames.
TEST(ModBombs, AThousandFlyersAtOneSpotAreCappedContacts) {
    auto dir = tempDir("bombs");
    std::string objects = R"({"id": "cam", "tag": "MainCamera", "components": [{"type": "Camera", "size": 5}]})";
    for (int i = 0; i < 1000; ++i) objects += R"(, {"prefab": "flyer", "position": [5, 0, 0]})";
    write(dir / "mod/scenes/Crowd.json", R"({"objects": [)" + objects + "]}");
    auto run = testing_support::runGame(
        {"--assets", (dir / "mod").string(), "--scene", "Crowd", "--frames", "50", "--fixed-dt", "0.02"});
    EXPECT_EQ(run.exitCode, 0) << run.output.substr(0, 2000);
    EXPECT_EQ(run.dump["frame"], 50);
    EXPECT_NE(run.output.find("more than 20000 overlapping pairs at once"), std::string::npos)
        << run.output.substr(0, 2000);
}
