/*
 * Runs the game once for a seed, picks the replay out of the run's data folder and keeps its bytes
 * in a static map. The lock is held through the whole run, so a thread asking meanwhile waits and
 * then finds the stored bytes.
 */
#include "support/PilotReplay.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include "support/GameRun.hpp"
#include "support/TestWorld.hpp"

namespace fs = std::filesystem;

namespace testing_support {

const std::string& pilotReplay(int seed) {
    static std::mutex mutex;
    static std::map<int, std::string> made;
    std::lock_guard lock(mutex);
    if (auto it = made.find(seed); it != made.end()) return it->second;
    fs::path data = tempDir("server-run");
    GameRun run = runGame({"--scene", "Stage01", "--autopilot", "--seed", std::to_string(seed), "--fixed-dt", "0.005",
                           "--frames", "3000"},
                          data);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::string bytes;
    std::error_code ec;
    for (auto it = fs::directory_iterator(data / "replays", ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        if (it->path().filename().string().starts_with("run-")) {
            std::ifstream in(it->path(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
    EXPECT_FALSE(bytes.empty()) << "no kept run in " << data;
    // Map entries stay where they are when others are added, so references returned earlier remain
    // valid.
    return made[seed] = bytes;
}

}  // namespace testing_support
