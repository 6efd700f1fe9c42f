// A run told to stop by a signal (a desktop logging out, Ctrl+C, a closed
// terminal) ends like a quit: every file it was asked for is written and the
// best score is in the prefs file.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/GameRun.hpp"
#include "support/TestWorld.hpp"

using testing_support::tempDir;
namespace fs = std::filesystem;

namespace {

struct Stopped {
    bool exited = false;  // on its own, not killed by the signal or the test
    int status = -1;
    std::string output;
};

// Whether the prefs file holds a best score above 0 (it is written earlier, for other keys).
bool hasScored(const fs::path& prefs) {
    std::ifstream in(prefs);
    std::string line;
    while (std::getline(in, line))
        if (line.starts_with("TopScore ") && line != "TopScore 0") return true;
    return false;
}

// Starts the game with `args`, sends `sig` once `ready` holds a score, and waits up
// to 20 s in all for it to end (then kills it).
Stopped runUntilSignalled(const std::vector<std::string>& args, const fs::path& ready, int sig) {
    Stopped result;
    const std::string bin = testing_support::gameBinary();
    int out[2];
    if (::pipe(out) != 0) return result;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        std::vector<char*> argv{const_cast<char*>(bin.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool signalled = false, ended = false;
    int status = 0;
    char buf[4096];
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        if (!signalled && hasScored(ready)) {
            ::kill(pid, sig);
            signalled = true;
        }
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, 10) > 0) {
            ssize_t n = ::read(out[0], buf, sizeof buf);
            if (n > 0) result.output.append(buf, static_cast<std::size_t>(n));
        }
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
    }
    ::close(out[0]);
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        result.output += "\n[killed by the test: it did not stop]";
        return result;
    }
    result.exited = WIFEXITED(status);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace

TEST(StopSignals, EachEndsTheRunWithEveryOutputWritten) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        auto dir = tempDir("signal");
        // No --frames: only the signal ends it, once the prefs file shows the pilot has scored.
        Stopped run = runUntilSignalled({"--headless",    "--scene",
                                         "Stage01",       "--autopilot",
                                         "--fixed-dt",    "0.01",
                                         "--seed",        "4",
                                         "--data-dir",    (dir / "data").string(),
                                         "--scene-shots", (dir / "shots").string(),
                                         "--screenshot",  (dir / "last.png").string(),
                                         "--record",      (dir / "rec.txt").string(),
                                         "--stats",       (dir / "stats.json").string(),
                                         "--dump",        (dir / "dump.json").string()},
                                        dir / "data" / "prefs.txt", sig);
        std::string name = sigabbrev_np(sig);
        ASSERT_TRUE(run.exited) << name << "\n" << run.output;
        EXPECT_EQ(run.status, 0) << name << "\n" << run.output;
        EXPECT_NE(run.output.find("stopped by SIG" + name), std::string::npos) << run.output;
        for (const char* file : {"last.png", "rec.txt", "stats.json", "dump.json"})
            EXPECT_GT(fs::exists(dir / file) ? fs::file_size(dir / file) : 0, 0u) << name << ": " << file;
        std::ifstream in(dir / "dump.json");
        auto dump = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(dump.is_object()) << name;
        EXPECT_EQ(dump["scene"], "Stage01") << name;
        std::ifstream prefs(dir / "data" / "prefs.txt");
        std::string text((std::istreambuf_iterator<char>(prefs)), {});
        int best = dump["prefs"].value("TopScore", 0);
        EXPECT_GT(best, 0) << name << ": the pilot has scored by then";
        EXPECT_NE(text.find("TopScore " + std::to_string(best) + "\n"), std::string::npos) << name << text;
    }
}
