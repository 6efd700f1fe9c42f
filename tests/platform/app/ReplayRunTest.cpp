// Runs of the shipped game, played headless on real frame times (the pacer's,
// jitter and all, not --fixed-dt), saved as replays and re-run by --verify.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/app/RunRecorder.hpp"
#include "platform/core/Files.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/input/Replay.hpp"
#include "support/GameRun.hpp"
#include "support/TestWorld.hpp"

using namespace platform;
using testing_support::GameRun;
using testing_support::keptRuns;
using testing_support::runGame;
using testing_support::tempDir;
namespace fs = std::filesystem;

namespace {

Replay readReplay(const fs::path& file) {
    std::string bytes, why;
    Replay r;
    EXPECT_TRUE(readRegularFile(file, MAX_REPLAY_BYTES, bytes, why)) << why;
    EXPECT_TRUE(decodeReplay(bytes, r, why)) << file << ": " << why;
    return r;
}

void writeReplay(const fs::path& file, const Replay& r) {
    std::string why;
    ASSERT_TRUE(writeFileAtomically(file, encodeReplay(r), why)) << why;
}

// Five and a half seconds of Stage01 at the stage's 800 frames a second, on
// the pacer's real frame times (jitter and all, not --fixed-dt). The craft may
// fly after three and a half seconds; then the player climbs, fires, dives and bombs.
struct PlayedRun {
    fs::path dir, replay;
    GameRun run;
};

PlayedRun play(const std::string& name, bool pilot) {
    PlayedRun p;
    p.dir = tempDir(name);
    std::ofstream(p.dir / "input.txt") << "3000 down q\n3200 up q\n3300 down space\n3600 up space\n"
                                          "3700 down a\n3850 up a\n3900 down b\n3910 up b\n";
    std::vector<std::string> args = {"--scene",  "Stage01", "--seed",  "5",
                                     "--frames", "4400",    "--input", (p.dir / "input.txt").string()};
    if (pilot) args.push_back("--autopilot");
    p.run = runGame(args, p.dir / "data");
    auto runs = keptRuns(p.dir / "data");
    if (runs.size() == 1) p.replay = runs[0];
    return p;
}

}  // namespace

// The pilot flies, the player's keys on top: saved, verified, and every edit told.
TEST(ReplayRun, APilotRunIsSavedVerifiesAndEditsAreTold) {
    const PlayedRun p = play("replay-pilot", true);
    ASSERT_EQ(p.run.exitCode, 0) << p.run.output;
    ASSERT_FALSE(p.replay.empty()) << "one kept run expected";
    Replay r = readReplay(p.replay);
    EXPECT_EQ(r.frames(), 4400u);
    EXPECT_TRUE(r.autopilot);
    EXPECT_EQ(r.end.runStartFrame, 1u);
    EXPECT_TRUE(r.end.complete);
    EXPECT_EQ(r.events.size(), 8u);
    EXPECT_EQ(r.startScene, "Stage01");
    // Real frame times: they vary, and sum to the game time played.
    EXPECT_GT(*std::max_element(r.deltaTicks.begin(), r.deltaTicks.end()),
              *std::min_element(r.deltaTicks.begin(), r.deltaTicks.end()));
    double seconds = 0;
    for (uint64_t f = 1; f <= r.frames(); ++f) seconds += r.delta(f);
    EXPECT_NEAR(p.run.dump["time"].get<double>(), seconds, 1e-6);
    EXPECT_EQ(r.end.score, p.run.dump["shared"]["UI_TextManager.presScre"].get<int>());

    GameRun verify = runGame({"--verify", p.replay.string()});
    EXPECT_EQ(verify.exitCode, 0) << verify.output;
    EXPECT_NE(verify.output.find("verified: score " + std::to_string(r.end.score)), std::string::npos) << verify.output;

    // Watched at 8x to its end, shown frames of 10 ms: the same end as played.
    auto poses = [](const nlohmann::json& dump) {
        std::vector<std::pair<std::string, nlohmann::json>> out;
        for (const auto& o : dump["objects"]) out.emplace_back(o["name"].get<std::string>(), o["position"]);
        return out;
    };
    std::ofstream(p.dir / "fast.txt") << "1 down right\n1 down right\n1 down right\n";
    GameRun fast = runGame({"--replay", p.replay.string(), "--fixed-dt", "0.01", "--frames", "100", "--input",
                            (p.dir / "fast.txt").string()},
                           p.dir / "data");
    ASSERT_EQ(fast.exitCode, 0) << fast.output;
    EXPECT_EQ(fast.dump["frame"], 4400);
    EXPECT_EQ(fast.dump["shared"], p.run.dump["shared"]);
    EXPECT_EQ(poses(fast.dump), poses(p.run.dump));

    // Sought to its middle (the 5 key: half the run) and taken over there: the
    // player's keys fly on, the pilot is gone, and no run is kept of it.
    std::ofstream(p.dir / "takeover.txt") << "1 down 5\n3 down t\n4 down q\n30 up q\n";
    GameRun over = runGame({"--replay", p.replay.string(), "--fixed-dt", "0.00125", "--frames", "40", "--input",
                            (p.dir / "takeover.txt").string()},
                           p.dir / "data");
    ASSERT_EQ(over.exitCode, 0) << over.output;
    EXPECT_NE(over.output.find("Taken over at frame 2200 of the replay"), std::string::npos) << over.output;
    EXPECT_EQ(over.dump["frame"], 2200 + 38);
    EXPECT_EQ(testing_support::countTagged(over.dump, "Autopilot"), 0);
    EXPECT_EQ(keptRuns(p.dir / "data").size(), 1u) << "a practice run is not kept";
    // A take-over asked during a seek waits for it to land, also when a seek
    // back starts the re-run again meanwhile.
    std::ofstream(p.dir / "takeover-back.txt") << "1 down 9\n1 down t\n2 down 5\n";
    GameRun back = runGame({"--replay", p.replay.string(), "--fixed-dt", "0.00125", "--frames", "40", "--input",
                            (p.dir / "takeover-back.txt").string()},
                           p.dir / "data");
    ASSERT_EQ(back.exitCode, 0) << back.output;
    EXPECT_NE(back.output.find("Taken over at frame 2200 of the replay"), std::string::npos) << back.output;

    const Replay played = r;
    auto firstChecksum = std::find_if(played.marks.begin(), played.marks.end(),
                                      [](const ReplayMark& m) { return m.kind == ReplayMark::Kind::Checksum; });
    ASSERT_NE(firstChecksum, played.marks.end());
    const std::string checksumAt = "frame " + std::to_string(firstChecksum->frame) + ": the state checksum: recorded";
    struct Case {
        const char* what;
        void (*edit)(Replay&);
        int exitCode;
        std::string says;
    };
    const Case cases[] = {
        {"a checksum edited",
         [](Replay& r) {
             for (ReplayMark& m : r.marks)
                 if (m.kind == ReplayMark::Kind::Checksum) {
                     m.checksum ^= 1;
                     break;
                 }
         },
         1, checksumAt},
        {"the score edited", [](Replay& r) { r.end.score += 10; }, 1, "the final score: recorded"},
        // Escape asks to leave whatever the craft is doing, so the edit always
        // tells, however the machine paced the played frames.
        {"the climb key edited to the exit question's key",
         [](Replay& r) {
             for (InputEvent& e : r.events)
                 if (e.kind == InputEvent::Kind::Down && e.key == *physKeyFromName("q")) {
                     e.key = *physKeyFromName("escape");
                     break;
                 }
         },
         1, "does not verify: frame "},
        {"another game version", [](Replay& r) { r.gameVersion = "9.9.9"; }, 2, "made by Rotorstorm 9.9.9"},
        {"other scene files", [](Replay& r) { r.contentHash ^= 1; }, 2, "other scene or prefab files"},
        {"a scene that isn't there", [](Replay& r) { r.startScene = "Stage99"; }, 2, "which these assets do not have"},
    };
    for (const Case& c : cases) {
        Replay r = played;
        c.edit(r);
        fs::path file = p.dir / "case.rsreplay";
        writeReplay(file, r);
        GameRun verify = runGame({"--verify", file.string()});
        EXPECT_EQ(verify.exitCode, c.exitCode) << c.what << ": " << verify.output;
        EXPECT_NE(verify.output.find(c.says), std::string::npos) << c.what << ": " << verify.output;
    }
    std::ofstream(p.dir / "garbage.rsreplay") << "RSREPLAY and then nothing that reads";
    GameRun garbage = runGame({"--verify", (p.dir / "garbage.rsreplay").string()});
    EXPECT_EQ(garbage.exitCode, 2);
    EXPECT_NE(garbage.output.find("garbage.rsreplay: not a replay this game can read: "), std::string::npos)
        << garbage.output;
}

// Without the pilot, a climb let go of too late shows in the craft's position.
TEST(ReplayRun, AOneByteEditOfAnEventIsNamedByFrameAndField) {
    const PlayedRun p = play("replay-keys", false);
    ASSERT_FALSE(p.replay.empty());
    std::string original, why;
    ASSERT_TRUE(readRegularFile(p.replay, MAX_REPLAY_BYTES, original, why));
    Replay r = readReplay(p.replay);
    // The climb key's release becomes another key's: the craft climbs on.
    auto up = std::find_if(r.events.begin(), r.events.end(),
                           [](const InputEvent& e) { return e.kind == InputEvent::Kind::Up; });
    ASSERT_NE(up, r.events.end());
    up->key = *physKeyFromName("w");
    std::string edited = encodeReplay(r);
    ASSERT_EQ(edited.size(), original.size());
    int changed = 0;
    for (std::size_t i = 0; i < edited.size(); ++i) changed += edited[i] != original[i];
    ASSERT_EQ(changed, 1) << "the edit should be one byte";
    fs::path file = p.dir / "edited.rsreplay";
    {
        std::string why;
        ASSERT_TRUE(writeFileAtomically(file, edited, why)) << why;
    }

    GameRun verify = runGame({"--verify", file.string()});
    EXPECT_EQ(verify.exitCode, 1) << verify.output;
    // The craft keeps climbing from the edited frame on: the first check after it says so.
    std::string named = "does not verify: frame ";
    auto at = verify.output.find(named);
    ASSERT_NE(at, std::string::npos) << verify.output;
    uint64_t frame = std::stoull(verify.output.substr(at + named.size()));
    EXPECT_GE(frame, up->frame);
    EXPECT_LE(frame, up->frame + 100) << "ten checks a second of game time";
    EXPECT_NE(verify.output.find("the craft's Transform position: recorded ("), std::string::npos) << verify.output;
}

// A run killed outright keeps what it had at its last checkpoint, which the
// next start keeps among the runs; it verifies as far as it goes.
TEST(ReplayRun, AKilledRunSurvivesToItsLastSecond) {
    const std::string bin = testing_support::gameBinary();
    fs::path dir = tempDir("replay-kill"), data = dir / "data";
    std::string dataArg = data.string();
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::freopen("/dev/null", "w", stdout);
        ::execl(bin.c_str(), bin.c_str(), "--headless", "--scene", "Stage01", "--autopilot", "--seed", "2",
                "--data-dir", dataArg.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Wait (bounded) for a checkpoint of at least two seconds of play, then kill.
    fs::path current = data / "replays" / RUN_IN_PROGRESS;
    Replay atKill;
    for (int i = 0; i < 400; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        std::string bytes, why;
        if (readRegularFile(current, MAX_REPLAY_BYTES, bytes, why) && decodeReplay(bytes, atKill, why) &&
            atKill.end.gameSeconds >= 2.0)
            break;
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_GE(atKill.end.gameSeconds, 2.0) << "no checkpoint in 10 s";

    Replay left = readReplay(current);
    EXPECT_FALSE(left.end.complete);
    EXPECT_GE(left.end.gameSeconds, atKill.end.gameSeconds);
    // The frame thread plays on while the writer writes; a kill loses at most the second since.
    GameRun next = runGame({"--scene", "Stage01", "--frames", "2", "--fixed-dt", "0.01"}, data);
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_FALSE(fs::exists(current));
    auto runs = keptRuns(data);
    ASSERT_EQ(runs.size(), 2u) << "the killed run and the two frames";
    Replay kept = readReplay(runs[0]);
    EXPECT_FALSE(kept.end.complete);
    EXPECT_EQ(kept.frames(), left.frames());
    GameRun verify = runGame({"--verify", runs[0].string()});
    EXPECT_EQ(verify.exitCode, 0) << verify.output;
}

TEST(ReplayRun, AFolderThatCannotBeWrittenLosesOnlyTheReplay) {
    fs::path data = tempDir("replay-blocked") / "data";
    fs::create_directories(data);
    std::ofstream(data / "replays") << "a file where the folder goes";
    GameRun run = runGame({"--scene", "Stage01", "--frames", "300", "--fixed-dt", "0.01"}, data);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.dump["frame"], 300);
    EXPECT_NE(run.output.find("cannot save in " + (data / "replays").string()), std::string::npos) << run.output;
}

// The ghost flies in Stage01 once a best run exists, as a picture only: the
// world is the same with it, and with the Options switch off it is not drawn.
TEST(ReplayRun, TheGhostOfTheBestRunIsDrawnOnceOneExists) {
    fs::path dir = tempDir("replay-ghost"), data = dir / "data";
    auto flight = [&](const std::string& shot, std::vector<std::string> extra) {
        std::vector<std::string> args = {"--scene",      "Stage01",
                                         "--seed",       "4",
                                         "--fixed-dt",   "0.005",
                                         "--frames",     "1800",
                                         "--screenshot", (dir / shot).string()};
        args.insert(args.end(), extra.begin(), extra.end());
        GameRun run = runGame(args, data);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::string png, why;
        EXPECT_TRUE(readRegularFile(dir / shot, 16u << 20, png, why)) << why;
        return std::make_pair(run, png);
    };
    // The first flight's card shows once; past it, every flight below looks alike.
    ASSERT_EQ(runGame({"--scene", "Stage01", "--frames", "2", "--fixed-dt", "0.01"}, data).exitCode, 0);
    auto [before, beforeShot] = flight("before.png", {});
    // The pilot's run scores, so it is the best: the ghost flies its path, not the level one held before.
    // Its best score is put back, so the pictures differ by the ghost alone.
    std::string prefsBefore, why;
    bool hadPrefs = readRegularFile(data / "prefs.txt", 1u << 20, prefsBefore, why);
    GameRun best =
        runGame({"--scene", "Stage01", "--autopilot", "--seed", "4", "--fixed-dt", "0.005", "--frames", "3000"}, data);
    ASSERT_EQ(best.exitCode, 0) << best.output;
    ASSERT_GT(best.dump["shared"]["UI_TextManager.presScre"].get<int>(), 0);
    if (hadPrefs) {
        std::string why;
        ASSERT_TRUE(writeFileAtomically(data / "prefs.txt", prefsBefore, why)) << why;
    } else
        fs::remove(data / "prefs.txt");
    auto [with, withShot] = flight("with.png", {});
    auto [off, offShot] = flight("off.png", {"--set", "ghost=0"});
    EXPECT_NE(withShot, beforeShot) << "the ghost is drawn";
    EXPECT_EQ(offShot, beforeShot) << "switched off, nothing is drawn";
    EXPECT_EQ(with.dump["objects"], before.dump["objects"]) << "the ghost touches nothing";
    EXPECT_EQ(with.dump["shared"], before.dump["shared"]);
}

// The REPLAYS screen from the title: the kept run is listed with its facts,
// and a press shows it, then comes back to the list.
TEST(ReplayRun, TheReplaysScreenListsTheKeptRunsAndShowsOne) {
    fs::path dir = tempDir("replay-screen"), data = dir / "data";
    GameRun played = runGame(
        {"--scene", "Stage01", "--seed", "3", "--fixed-dt", "0.01", "--frames", "300", "--player", "Ann"}, data);
    ASSERT_EQ(played.exitCode, 0) << played.output;
    ASSERT_EQ(keptRuns(data).size(), 1u);
    std::ofstream(dir / "input.txt") << "30 click #replaysButton\n130 click #replay0\n";
    GameRun shown = runGame(
        {"--scene", "Tite_New", "--fixed-dt", "0.01", "--frames", "400", "--input", (dir / "input.txt").string()},
        data);
    ASSERT_EQ(shown.exitCode, 0) << shown.output;
    EXPECT_NE(shown.output.find("Watching " + keptRuns(data)[0].string()), std::string::npos) << shown.output;
    // Back on the list, in a start of its own.
    EXPECT_EQ(shown.dump["scene"], "Replays");
    const nlohmann::json* row = testing_support::dumpedById(shown.dump, "replay0Text");
    ASSERT_TRUE(row);
    std::string text = (*row)["state"]["TextLabel"]["text"].get<std::string>();
    EXPECT_NE(text.find("Ann   000000   stage 1   0:03"), std::string::npos) << text;
    EXPECT_EQ(keptRuns(data).size(), 1u) << "watching keeps no run";
}

// A pilot's run through Stage01's clear into the next scene, watched paused
// and sought to 90%, back to 30% (the re-run starts again), and to 90% again:
// it lands on the very state the game itself reached at that frame.
TEST(ReplayRun, SeekingBackAndForthLandsWhereAStraightRunDoes) {
    fs::path dir = tempDir("replay-seek"), data = dir / "data";
    const std::vector<std::string> flight = {"--scene", "Stage01", "--seed", "2", "--fixed-dt", "0.005", "--autopilot"};
    auto flown = [&](const char* frames, const fs::path& into) {
        std::vector<std::string> args = flight;
        args.insert(args.end(), {"--frames", frames});
        return runGame(args, into);
    };
    GameRun played = flown("20000", data);
    ASSERT_EQ(played.exitCode, 0) << played.output;
    ASSERT_EQ(keptRuns(data).size(), 1u);
    const fs::path replay = keptRuns(data)[0];
    GameRun straight = flown("18000", dir / "straight");
    ASSERT_EQ(straight.exitCode, 0) << straight.output;
    ASSERT_GE(straight.dump["scenesLoaded"].size(), 2u) << "the run should be past Stage01 by then";

    auto state = [](const nlohmann::json& dump) {
        nlohmann::json s;
        for (const char* key : {"frame", "time", "scene", "scenesLoaded", "shared", "schedules", "tweens", "camera"})
            s[key] = dump[key];
        nlohmann::json objects = dump["objects"];
        for (auto& o : objects) o.erase("serial");
        s["objects"] = objects;
        return s;
    };
    const struct {
        const char* what;
        const char* keys;
    } views[] = {
        {"forward once", "1 down space\n2 down 9\n"},
        {"forward, back, forward", "1 down space\n2 down 9\n10 down 3\n20 down 9\n"},
        {"back while paused, then on", "1 down space\n2 down 3\n10 down 9\n20 down 1\n30 down 9\n"},
    };
    for (const auto& view : views) {
        std::ofstream(dir / "view.txt") << view.keys;
        // A screenshot draws: a seek back starts again in the window the view had.
        fs::remove(dir / "view.png");
        GameRun watched = runGame({"--replay", replay.string(), "--fixed-dt", "0.01", "--frames", "40", "--input",
                                   (dir / "view.txt").string(), "--screenshot", (dir / "view.png").string()},
                                  data);
        ASSERT_EQ(watched.exitCode, 0) << view.what << ": " << watched.output;
        EXPECT_GT(fs::file_size(dir / "view.png"), 0u) << view.what;
        EXPECT_EQ(watched.dump["frame"], 18000) << view.what;
        EXPECT_NE(watched.output.find("Sought to frame 18000 of the replay in "), std::string::npos)
            << view.what << ": " << watched.output;
        EXPECT_EQ(state(watched.dump), state(straight.dump)) << view.what;
    }
}
