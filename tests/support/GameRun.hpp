#pragma once
// The real game binary, run headless the way players and CI run it, with its
// dump read back.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

struct GameRun {
    int exitCode = -1;    ///< -1: the binary could not be run or was killed
    nlohmann::json dump;  ///< null when no dump was written
    std::string output;   ///< stdout and stderr together
};

/// A program CTest builds and names in the environment variable `variable`.
/// Throws, failing the test that asked, when the variable is unset or names
/// no program: a test that runs it never passes by skipping.
std::string builtProgram(const char* variable);
/// The game binary (RS_BINARY), as builtProgram.
std::string gameBinary();

/// Memory a test's run of the game may take: a regression that makes a bomb
/// in a mod file cost gigabytes fails the test instead of taking the machine.
inline constexpr long GAME_MEMORY_CAP_MB = 1536;
/// `command` (a shell command line) run under that cap.
std::string memoryCapped(const std::string& command);

/// Runs the binary with `args` plus --headless, a fresh --data-dir and a
/// --dump, in a new folder under the temp folder (`dataDir` overrides),
/// under the memory cap.
GameRun runGame(const std::vector<std::string>& args, const std::filesystem::path& dataDir = {});

/// The runs a game kept in `data`'s replays folder, oldest first.
std::vector<std::filesystem::path> keptRuns(const std::filesystem::path& data);

/// Reading a dump: the object written with scene id `id` (nullptr: none),
/// how many objects carry `tag`, how many of each name there are.
const nlohmann::json* dumpedById(const nlohmann::json& dump, const std::string& id);
int countTagged(const nlohmann::json& dump, const std::string& tag);
std::map<std::string, int> countByName(const nlohmann::json& dump);

}  // namespace testing_support
